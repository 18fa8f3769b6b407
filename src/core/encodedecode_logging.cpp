#include "core/encodedecode_logging.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <cstdlib>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/system/HeldKeys.h"
#include "platform/system/ProcessList.h"

namespace encodedecode {
namespace {

// The leading whole number of a text, 0 when it has none.
std::int64_t leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtoll(bytes.constData(), nullptr, 10);
}

// Swallows the auto-repeats of a held key while installed on the application: a command
// that a key started runs once however long the key is held. Every other input event (a
// click, a key pressed anew) goes on to its widget: the operator's next action is never lost.
// Installed after the held-key table's filter, it runs before it: the repeats it drops are
// handed to the table, or a key released meanwhile would stay down there.
class InputFlush final : public QObject {
  public:
    using QObject::QObject;
    // The event being handled when the flush began: it goes on to the widgets it
    // propagates to.
    const QEvent* passing = nullptr;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event == passing || !isRepeat(event)) return false;
        if (event->type() != QEvent::ShortcutOverride) platform::HeldKeys::note(event);
        return true;
    }

  private:
    static bool isRepeat(const QEvent* event) {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
                return static_cast<const QKeyEvent*>(event)->isAutoRepeat();
            default:
                return false;
        }
    }
};

QPointer<InputFlush> flush;  // main thread only

void startFlush(const QEvent* passing) {
    auto* app = QCoreApplication::instance();
    auto* dispatcher = QAbstractEventDispatcher::instance(app->thread());
    if (flush) flush->passing = passing;
    if (flush || dispatcher == nullptr) return;  // already dropping until the queue drains
    flush = new InputFlush(app);
    flush->passing = passing;
    app->installEventFilter(flush);
    // The dispatcher is about to wait: the flush ends behind the events queued by then. A
    // posted call, unlike a deferred delete, runs in a loop the command opened too (a window's
    // own), so the flush never outlasts the events it was meant for.
    QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, flush,
        [] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { delete flush.data(); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
}

}  // namespace

bool inLoggingExcludeCategoriesList(std::int64_t record) {
    return catchAll(
        "encodedecode.inLoggingExcludeCategoriesList",
        [record] {
            if (record < 0) return true;
            QString categories = Seam<LibraryService>::get().categories(record, 0);
            if (categories.isEmpty()) categories = TR::TRUncategorized();
            const QString haystack = QLatin1Char('/') + categories + QLatin1Char('/');
            const QStringList names =
                Seam<PreferencesService>::get().loggingExcludeCategories().split(QLatin1Char('/'));
            bool excluded = false;
            for (const QString& name : names) {
                // An empty list, or one that begins or ends with "/", holds empty names: they
                // name no category (they would match a categories text that begins with "/").
                if (name.isEmpty()) continue;
                if (haystack.contains(QLatin1Char('/') + name + QLatin1Char('/'),
                                      Qt::CaseInsensitive))
                    excluded = true;
            }
            return excluded;
        },
        false);
}

bool isProcessRunning(const QString& id, std::int64_t& version) {
    version = 0;
    return catchAll(
        "encodedecode.isProcessRunning",
        [&] {
            for (const platform::ProcessInfo& process : platform::runningProcesses()) {
                const bool match = process.creator.compare(id, Qt::CaseInsensitive) == 0 ||
                                   process.bundleID.compare(id, Qt::CaseInsensitive) == 0;
                if (!match) continue;
                if (process.bundlePath.isEmpty()) return true;
                if (process.bundleInfo) {
                    const auto found =
                        process.bundleInfo->constFind(QStringLiteral("CFBundleVersion"));
                    if (found == process.bundleInfo->constEnd())
                        throw NilObjectException(QStringLiteral("CFBundleVersion"));
                    const QStringList parts = found->toString().split(QLatin1Char('.'));
                    std::int64_t numbers[3] = {0, 0, 0};
                    for (int i = 0; i < 3 && i < parts.size(); ++i)
                        numbers[i] = leadingNumber(parts[i]);
                    version = numbers[0] * 65536 + numbers[1] * 256 + numbers[2];
                }
                return true;
            }
            return false;
        },
        false);
}

void FlushEvents(const QEvent* passing) {
    catchAll("encodedecode.FlushEvents", [passing] {
        auto* app = QCoreApplication::instance();
        if (app == nullptr) return;
        if (QThread::currentThread() == app->thread()) {
            startFlush(passing);
        } else {
            QMetaObject::invokeMethod(
                app, [] { catchAll("encodedecode.FlushEvents", [] { startFlush(nullptr); }); },
                Qt::QueuedConnection);
        }
    });
}

void EndFlushEvents() {
    delete flush.data();  // its filter goes with it
}

QString ZuDigestMini(const QString& text) {
    return catchAll("encodedecode.ZuDigestMini", [&] {
        static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        const QList<uint> chars = text.toUcs4();
        QStringList folded;
        folded.reserve(chars.size());
        for (uint c : chars)
            folded << QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toCaseFolded();
        std::int64_t sum = 0;
        for (qsizetype i = 0; i < chars.size(); ++i) {
            qsizetype first = i;
            for (qsizetype f = 0; f < i; ++f) {
                if (folded[f] == folded[i]) {
                    first = f;
                    break;
                }
            }
            sum += (first + 1) * std::llabs(static_cast<long long>(chars[i]) - 31);
        }
        return QString(alphabet[static_cast<qsizetype>(sum % 25)]);
    });
}

}  // namespace encodedecode
