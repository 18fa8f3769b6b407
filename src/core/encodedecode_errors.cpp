/*
 * Turns caught exceptions into one-line texts and shows them to the user one at a time.
 * ReportError builds the line on the thread that caught the failure, puts it in a single slot
 * guarded by a mutex and queues a call that starts a timer on the main thread. The timer comes
 * back through ReportErrorTimer into show, which either counts a suppressed line or opens the
 * alert and then the report window. The slot stays full until show ends, so errors raised
 * meanwhile are dropped.
 */
#include "core/encodedecode_errors.h"

#include <cxxabi.h>

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "core/BoundedLines.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"

namespace encodedecode {
namespace {

// The pending error. Written by the first step on any thread while it is empty, cleared by
// the second step on the main thread; the mutex keeps one writer at a time.
struct Pending {
    QString line;  // lastErrMsg; empty: nothing pending
    bool hasException = false;
    QStringList stack;
};

QMutex pendingMutex;
Pending pending;

QPointer<QTimer> errTimer;               // main thread only
// The tick up to which no further warning is logged, not the time of the last one: show sets it
// 36000 ticks ahead.
std::int64_t lastWarning = 0;            // main thread only
std::unique_ptr<IgnoredErrors> ignored;  // main thread only

// The class name of an exception, demangled, without its namespace.
QString className(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // name; free accepts the null of a failed call.
    std::free(demangled);
    // The namespace is looked for only before the first '<', so that a "::" inside template
    // arguments is not taken for its end: a::B<c::D> gives B<c::D>.
    const std::string head = name.substr(0, name.find('<'));
    const auto colons = head.rfind("::");
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return QString::fromStdString(name);
}

// The call is queued even from the main thread, so the error is shown from the event loop and not
// inside the failing call. The timer is made in the queued call because a QTimer belongs to the
// thread that creates it.
void armTimer() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr) return;  // no event loop: the error stays pending
    QMetaObject::invokeMethod(
        app,
        [] {
            // The application owns the timer. When the application goes, the QPointer turns null
            // and a later application gets a new timer.
            if (!errTimer) {
                errTimer = new QTimer(QCoreApplication::instance());
                errTimer->setInterval(1);
                errTimer->setSingleShot(true);
                QObject::connect(errTimer, &QTimer::timeout, [] {
                    // A failure while showing must not be fed back into the reporter,
                    // which could then fail again on every timer shot.
                    try {
                        ReportErrorTimer();
                    } catch (const std::exception& e) {
                        qWarning().noquote() << "App.UnhandledException:" << e.what();
                    } catch (...) {
                        qWarning().noquote() << "App.UnhandledException";
                    }
                });
            }
            errTimer->start();
        },
        Qt::QueuedConnection);
}

void record(const QString& line, const std::exception* exception) {
    {
        QMutexLocker lock(&pendingMutex);
        if (!pending.line.isEmpty()) return;  // one error at a time; this one is dropped
        pending.line = line;
        // Only this flag and a copy of the stack are kept, because the exception itself may be
        // gone when the main thread shows the error.
        pending.hasException = exception != nullptr;
        pending.stack.clear();
        if (auto* rt = dynamic_cast<const RuntimeException*>(exception))
            pending.stack = rt->stack();
    }
    armTimer();
}

void clearPending() {
    QMutexLocker lock(&pendingMutex);
    pending = Pending{};
}

// Gives -1 for an unknown launch time. A failure is swallowed here so that it cannot keep the
// error itself from being shown.
std::int64_t secondsSinceLaunch() {
    try {
        const QDateTime launch = Seam<AppService>::get().launchTime();
        if (!launch.isValid()) return -1;
        return launch.secsTo(platform::currentDateTime());
    } catch (...) {
        return -1;
    }
}

void show() {
    Pending error;
    {
        QMutexLocker lock(&pendingMutex);
        // Copied so that the mutex is free while the windows are open: an error reported from
        // inside them locks it again, and it is not recursive.
        error = pending;
    }
    if (error.line.isEmpty()) return;
    // Whatever happens below, the slot is free again afterwards.
    struct Clear {
        ~Clear() { clearPending(); }
    } clearAtEnd;

    Seam<DialogService>::get().hideme();
    // Made before the windows open, so that ignoredErrors() is not null while they run.
    if (!ignored) ignored = std::make_unique<IgnoredErrors>();

    // A line at 2 becomes 3 here, then 4, and so on. The count is stored before the tick check, so
    // it rises even when no warning is logged.
    if (ignored->value(error.line) > 1) {
        const std::int64_t count = ignored->value(error.line) + 1;
        ignored->setValue(error.line, count);
        const std::int64_t now = platform::ticks();
        if (lastWarning >= now) return;
        lastWarning = now + 36000;
        const QString advice =
            count > 500 ? QStringLiteral(
                              ". It is highly recommended you relaunch Kelvara and report this "
                              "error to us")
                        : QString();
        Seam<ErrorReportService>::get().logLineWithTimeStamp(
            QStringLiteral("Warning: You\u2019ve suppressed an error which has now occurred ") +
            suppressedErrorCountText(count) + advice + QStringLiteral(": ") + error.line);
        return;
    }

    const std::int64_t seconds = secondsSinceLaunch();
    const QString cr2 = QStringLiteral("\r\r");
    Seam<AlertService>::get().dialog(
        TR::TRAnUnexpectedErrorOccurredAt_XTime() + QLatin1Char(' ') +
        QLocale().toString(platform::currentDateTime().time(), QLocale::ShortFormat) +
        QLatin1Char(':') + cr2 + error.line + cr2 + TR::TRKelvaraWillAttemptToContinue_ell());
    const QString stack = error.hasException ? error.stack.join(QLatin1Char('\n')) : QString();
    Seam<ErrorReportService>::get().Dialog(error.line, stack, seconds);
}

}  // namespace

// Example: a RuntimeException with the message "disk full", caught under the name "app.load",
// gives "Runtime: disk full (app.load)".
QString errorLine(const QString& name, const std::exception* exception) {
    if (exception == nullptr) return name;
    // Thrown on through ReportError before record is reached, so the end of the application or of
    // a thread leaves the slot as it was.
    if (auto* end = dynamic_cast<const EndException*>(exception)) throw *end;
    if (auto* end = dynamic_cast<const ThreadEndException*>(exception)) throw *end;

    auto* rt = dynamic_cast<const RuntimeException*>(exception);
    QString kind = className(*exception);
    // The search ignores case, so a plain std::exception loses its whole name and becomes "Unknown
    // 0", while std::bad_alloc stays "bad_alloc".
    const auto at = kind.indexOf(QLatin1String("Exception"), 0, Qt::CaseInsensitive);
    if (at >= 0) kind.remove(at, 9);
    if (kind.isEmpty())
        kind = QStringLiteral("Unknown ") + QString::number(rt ? rt->errorNumber() : 0);
    if (dynamic_cast<const PlatformServiceException*>(exception))
        kind = QStringLiteral("NSExceptionMBS");

    const QString message = rt ? rt->message() : QString::fromUtf8(exception->what());
    if (!message.isEmpty()) kind += QStringLiteral(": ") + message;
    return kind + QStringLiteral(" (") + name + QLatin1Char(')');
}

void ReportError(const QString& name, const std::exception* exception, bool fromTimer) {
    if (fromTimer) {
        show();
        return;
    }
    // The line is the key of the suppressed errors and goes into windows: an exception that
    // quotes a long input is cut here.
    record(boundedlines::bounded(errorLine(name, exception)), exception);
}

void ReportErrorTimer() { ReportError(QString(), nullptr, true); }

bool errorPending() {
    QMutexLocker lock(&pendingMutex);
    return !pending.line.isEmpty();
}

void discardPendingErrorForTesting() { clearPending(); }

QString suppressedErrorCountText(std::int64_t count) {
    QLocale locale;
    // Group separators are switched on whatever the default locale says. In an English locale 999
    // gives "999 times" and 1000 gives "over a thousand times (1,000)"; from 1000000 on no figure
    // is shown.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString formatted = locale.toString(static_cast<qlonglong>(count));
    if (count < 1000) return formatted + QStringLiteral(" times");
    if (count < 100000)
        return QStringLiteral("over a thousand times (") + formatted + QLatin1Char(')');
    if (count < 1000000)
        return QStringLiteral("over one-hundred thousand times (") + formatted + QLatin1Char(')');
    return QStringLiteral("a butt load of times");
}

bool IgnoredErrors::contains(const QString& line) const {
    return values_.contains(line.toCaseFolded());
}

// The key must be folded here exactly as in contains and setValue, or a suppressed line would not
// be found again.
std::int64_t IgnoredErrors::value(const QString& line) const {
    return values_.value(line.toCaseFolded(), 0);
}

void IgnoredErrors::setValue(const QString& line, std::int64_t value) {
    values_.insert(line.toCaseFolded(), value);
}

void IgnoredErrors::clear() { values_.clear(); }

IgnoredErrors* ignoredErrors() { return ignored.get(); }

}  // namespace encodedecode
