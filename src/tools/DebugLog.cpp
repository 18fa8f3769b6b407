/*
 * Buffers time-stamped lines under a mutex and moves them into a text window on the main thread. A
 * log call from the main thread writes at once, while a worker only queues a write, which takes
 * everything buffered by the time it runs. The lines, the tick of the last one and the flag for a
 * queued write are shared between threads and need the lock; the window is touched on the main
 * thread alone.
 */
#include "tools/DebugLog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>
#include <mutex>

#include "controls/SpellCheck.h"
#include "core/CatchAll.h"
#include "library/events/EventRowTexts.h"
#include "platform/TickClock.h"

namespace debuglog {

namespace {

constexpr std::int64_t kQuietTicks = 60;  // a second of 60 ticks

// The floating window; closing it discards it, and the next write makes a fresh one.
class DebugWindow final : public QWidget {
  public:
    // A close and a zoom button; no minimise.
    DebugWindow()
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMaximizeButtonHint) {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("debug"));
        setWindowTitle(QStringLiteral("test window"));
        resize(209, 296);
        setMinimumSize(64, 64);
        text_ = new QPlainTextEdit(this);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setTabChangesFocus(true);
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSize(11);
        text_->setFont(fixed);
        // Past this count the oldest lines drop off the top.
        text_->setMaximumBlockCount(kKeptLines);
        spellcheck::attach(*text_);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(text_);
    }
    QPlainTextEdit* text() const { return text_; }

  private:
    QPlainTextEdit* text_;
};

struct State {
    std::mutex mutex;
    QStringList myLog;
    std::int64_t lasttime = 0;
    // Set while a queued write is outstanding, so a burst of lines from workers posts one event
    // instead of one per line.
    bool writePosted = false;
    std::function<std::int64_t()> ticks;
    std::function<QTime()> now;
    // Turns null by itself when the window is closed and deleted, which is how logMe knows to make
    // another.
    QPointer<DebugWindow> window;
};

State& state() {
    static State s;
    return s;
}

// False as well while no application object exists; a line logged then just stays in the buffer.
bool onMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

void log(const QString& text) {
    State& s = state();
    bool post = false;
    {
        std::lock_guard lock(s.mutex);
        const std::int64_t now = s.ticks ? s.ticks() : platform::ticks();
        // With the last line at tick 100, a line at 160 follows directly and one at 161 gets the
        // separator first.
        if (now > s.lasttime + kQuietTicks)
            s.myLog << QStringLiteral("  ....") << QStringLiteral("  ....");
        s.lasttime = now;
        if (text.isEmpty()) {
            s.myLog << QString();
        } else {
            const QTime time = s.now ? s.now() : QTime::currentTime();
            s.myLog << time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(": ") +
                           events::rowtext::maskCredentials(text);
        }
        // One queued write serves every line that arrives before it runs.
        if (!onMainThread() && !s.writePosted) s.writePosted = post = true;
    }
    if (onMainThread()) {
        logMe();
    } else if (post && QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { catchAll("debug.logMe", [] { logMe(); }); },
            Qt::QueuedConnection);
    }
}

void logMe() {
    State& s = state();
    QStringList lines;
    {
        // The lock covers only the swap: workers can go on logging while the widgets are filled,
        // and a log call made from within that work would not block on this non-recursive mutex.
        std::lock_guard lock(s.mutex);
        lines.swap(s.myLog);
        s.writePosted = false;
    }
    if (!s.window) s.window = new DebugWindow;
    QPlainTextEdit* text = s.window->text();
    for (const QString& line : lines) text->appendPlainText(line);
    text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
    if (!s.window->isVisible()) s.window->show();
}

QWidget* window() { return state().window.data(); }

QPlainTextEdit* EditField1() {
    DebugWindow* w = state().window.data();
    return w ? w->text() : nullptr;
}

void setClockForTesting(std::function<std::int64_t()> ticks, std::function<QTime()> now) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.ticks = std::move(ticks);
    s.now = std::move(now);
    // Ticks of the new clock are measured from zero, so a first line at tick 60 or below gets no
    // separator.
    s.lasttime = 0;
}

}  // namespace debuglog
