#include "core/encodedecode_logging.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <cstdlib>

#include "core/CatchAll.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "platform/system/HeldKeys.h"
#include "platform/system/ProcessList.h"
#include "platform/system/WindowSystemClock.h"

namespace encodedecode {
namespace {

constexpr qint64 kLongestDropMs = 3600 * 1000;

// The leading whole number of a text, 0 when it has none.
std::int64_t leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtoll(bytes.constData(), nullptr, 10);
}

// Drops the mouse and key events that the window system stamped before a command's end: they
// were made while the command ran, and a command that flushes acts on them nowhere. Input
// stamped later is the operator's next action and is never dropped; so is input the program
// makes itself (not from the window system). Installed after the held-key table's filter, it
// runs before it: the keys it drops are handed to the table, or a key released meanwhile
// would stay down there.
class InputFlush final : public QObject {
  public:
    using QObject::QObject;
    // Dropping by time: from a flush until the first input made after its command's end.
    bool dropping = false;
    std::uint32_t end = 0;  // the window system's time at the command's end
    QElapsedTimer since;    // since the flush
    // The event being handled when the flush began: it goes on to the widgets it propagates
    // to. Known by its address, type and time together (events live on the stack: a later one
    // may take the same address).
    const QEvent* passing = nullptr;
    QEvent::Type passingType = QEvent::None;
    quint64 passingStamp = 0;
    // While a command's own loop runs the events only to follow the keys: its loop level, at
    // which every input event is dropped whatever its time; -1 when none runs.
    int holdLevel = -1;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const Kind kind = kindOf(*event);
        if (kind == Kind::Other || !event->spontaneous()) return false;
        const auto& input = static_cast<const QInputEvent&>(*event);
        if (isPassing(input)) return false;
        if (!held() && !before(input)) return false;
        switch (kind) {
            case Kind::Press:
                return drop(*event, true);
            case Kind::Release:
                // Only the release of a press dropped here: a control that took the press
                // (the one that started the command) gets its release.
                return released(*event) && drop(*event, false);
            default:
                return false;
        }
    }

  private:
    enum class Kind { Press, Release, Motion, Other };

    static Kind kindOf(const QEvent& event) {
        switch (event.type()) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                return Kind::Press;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonRelease:
                return Kind::Release;
            case QEvent::MouseMove:
                return Kind::Motion;
            default:
                return Kind::Other;
        }
    }

    // Whether the event was made before the command's end. The first one made after it ends
    // the dropping: the window system delivers its input in the order it was made. So does an
    // hour without input, long before the clock's round could make a new event look old.
    bool before(const QInputEvent& event) {
        if (!dropping) return false;
        if (since.hasExpired(kLongestDropMs) ||
            !platform::stampedBefore(std::uint32_t(event.timestamp()), end)) {
            dropping = false;
            droppedKeys_.clear();
            droppedButtons_ = {};
            return false;
        }
        return true;
    }

    bool isPassing(const QInputEvent& event) const {
        return &event == passing && event.type() == passingType &&
               event.timestamp() == passingStamp;
    }

    bool held() const {
        return holdLevel >= 0 && QThread::currentThread()->loopLevel() == holdLevel;
    }

    bool drop(QEvent& event, bool press) {
        switch (event.type()) {
            case QEvent::ShortcutOverride:
                // Taken by the focus: no shortcut acts on the key, and its press, dropped
                // next, goes nowhere either.
                event.accept();
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                platform::HeldKeys::note(&event);
                if (press) droppedKeys_.insert(static_cast<QKeyEvent&>(event).key());
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                droppedButtons_ |= static_cast<QMouseEvent&>(event).button();
                return true;
            default:
                return true;
        }
    }

    bool released(const QEvent& event) {
        if (event.type() == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(event);
            // An auto-repeat's release goes with the repeated press that follows it.
            return key.isAutoRepeat() ? droppedKeys_.contains(key.key())
                                      : droppedKeys_.remove(key.key());
        }
        const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
        if (!droppedButtons_.testFlag(button)) return false;
        droppedButtons_ &= ~Qt::MouseButtons(button);
        return true;
    }

    QSet<int> droppedKeys_;
    Qt::MouseButtons droppedButtons_;
};

QPointer<InputFlush> flush;  // main thread only

InputFlush* theFlush() {
    if (!flush) {
        auto* app = QCoreApplication::instance();
        flush = new InputFlush(app);
        app->installEventFilter(flush);
    }
    return flush;
}

// `end` is the window system's time when the command ended, read where it ended.
void startFlush(std::uint32_t end, const QEvent* passing) {
    InputFlush* f = theFlush();
    f->dropping = true;
    f->end = end;
    f->since.start();
    f->passing = passing;
    const bool input = passing && passing->isInputEvent();
    f->passingType = input ? passing->type() : QEvent::None;
    f->passingStamp = input ? static_cast<const QInputEvent*>(passing)->timestamp() : 0;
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
        // Without the window system's clock nothing can be told to have come before the end.
        const std::optional<std::uint32_t> end = platform::windowSystemTimeNow();
        if (!end) return;
        if (QThread::currentThread() == app->thread()) {
            startFlush(*end, passing);
        } else {
            QMetaObject::invokeMethod(
                app,
                [end = *end] {
                    catchAll("encodedecode.FlushEvents", [end] { startFlush(end, nullptr); });
                },
                Qt::QueuedConnection);
        }
    });
}

void EndFlushEvents() {
    delete flush.data();  // its filter goes with it
}

InputHold::InputHold() {
    catchAll("encodedecode.InputHold", [this] {
        if (QCoreApplication::instance() == nullptr) return;
        InputFlush* f = theFlush();
        previousLevel_ = f->holdLevel;
        f->holdLevel = QThread::currentThread()->loopLevel();
    });
}

InputHold::~InputHold() {
    catchAll("encodedecode.InputHold", [this] {
        if (flush) flush->holdLevel = previousLevel_;
        FlushEvents();
    });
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
