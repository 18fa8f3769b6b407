#include "controls/ModalKeys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "core/encodedecode_state.h"

namespace modalkeys {
namespace {

// Whether `window` is `modal` itself or one of the windows that stand on it: its own
// questions and pop-ups, and a window made its own without being its child (the colour panel
// opened from it), which the toolkit does not block either.
bool belongsTo(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal) return true;
    const QWindow* own = modal->windowHandle();
    int steps = 0;
    for (const QWindow* w = window->windowHandle(); own && w && steps < 64;
         w = w->transientParent(), ++steps)
        if (w == own) return true;
    return false;
}

}  // namespace

bool blocks(const QWidget* modal, const QWidget* window) {
    if (belongsTo(window, modal)) return false;
    switch (modal->windowModality()) {
        case Qt::ApplicationModal:
            return true;
        case Qt::WindowModal:
            // The window it was asked on and the windows that one stands on.
            for (const QWidget* parent = modal->parentWidget(); parent;
                 parent = parent->parentWidget()) {
                if (parent->window() == window) return true;
            }
            // A window shown over another without being its child (a sheet over the
            // preferences) blocks the window it stands on, as the toolkit does.
            if (const QWindow* own = modal->windowHandle()) {
                int steps = 0;
                for (const QWindow* w = own->transientParent(); w && steps < 64;
                     w = w->transientParent(), ++steps)
                    if (w == window->windowHandle()) return true;
            }
            return false;
        default:
            return false;
    }
}

namespace {

// Windows that stand over every other by their kind (menus, tool tips, the splash): a question
// never needs to come back over them.
bool transient(const QWidget* window) {
    switch (window->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
            return true;
        default:
            return false;
    }
}

// Brings the question back in front with the keys while a window it blocks is the active
// one. The window manager may turn down the first request (it settles a window it was just
// asked to activate, such as the preferences the question was asked over, after the
// question), so it is asked again until the question has the keys, a few seconds at most.
void bringBack(QPointer<QWidget> modal, int triesLeft) {
    if (!modal || !modal->isVisible() || QApplication::activeModalWidget() != modal) return;
    // Another program in front (no window of ours active) keeps the keys.
    QWidget* active = QApplication::activeWindow();
    if (!active || active == modal || transient(active) || !blocks(modal, active)) return;
    modal->raise();
    modal->activateWindow();
    if (triesLeft > 0)
        QTimer::singleShot(100, modal, [modal, triesLeft] { bringBack(modal, triesLeft - 1); });
}

// A question: a window that holds others from their input while it is open.
bool isQuestion(const QWidget* window) {
    return window->isWindow() && window->isModal() && !transient(window);
}

// The window that had the keys as a question opened, and the control in it that had them.
struct Asker {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};

// Gives the keys back to the window a question was asked from once the question has closed
// with them. The window manager hands them to a window of its own choosing as the question
// goes (the main window, when the question was asked from a tool window such as the log),
// whatever the program asked for meanwhile, while the window that asked stays in front without
// them; so the watch waits for that choice (or a second without any) and then, where it fell on
// another window that was already open, gives the keys to the window that asked, to the control
// in it that had them. An answer that closed the window, opened another one (which takes the
// keys as it shows) or asked another question has its way; nothing while the program quits,
// nor for a window that was minimized meanwhile. The watch lives with the window that asked.
class KeysBack final : public QObject {
  public:
    static KeysBack* start(const Asker& asker) {
        return canTakeTheKeys(asker.window) ? new KeysBack(asker) : nullptr;
    }
    const Asker& asker() const { return asker_; }

  private:
    explicit KeysBack(const Asker& asker) : QObject(asker.window), asker_(asker) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) open_.push_back(window);
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow* now) { settled(now, false); });
        QTimer::singleShot(kLongestWaitMs, this,
                           [this] { settled(QGuiApplication::focusWindow(), true); });
    }

    static constexpr int kLongestWaitMs = 1000;

    static bool canTakeTheKeys(const QWidget* window) {
        return !encodedecode::quitnow() && window && window->isVisible() && !window->isMinimized();
    }

    // The window the keys went to (none yet: `waited` tells whether to wait on).
    void settled(QWindow* now, bool waited) {
        if (done_ || (!now && !waited)) return;
        done_ = true;
        deleteLater();
        QWidget* window = asker_.window;
        if (!canTakeTheKeys(window) || (now && now == window->windowHandle())) return;
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->isVisible() && modal != window)
            return;
        if (now && !wasOpen(now)) return;
        QWidget* control = asker_.control;
        if (control && control->window() == window && control->isVisible() && control->isEnabled())
            control->setFocus(Qt::ActiveWindowFocusReason);
        window->activateWindow();
    }

    bool wasOpen(const QWindow* window) const {
        for (const QPointer<QWidget>& open : open_)
            if (open && open->windowHandle() == window) return true;
        return false;
    }

    Asker asker_;
    std::vector<QPointer<QWidget>> open_;  // the windows open as the question closed
    bool done_ = false;
};

class Filter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            if (auto* window = qobject_cast<QWidget*>(watched); window && isQuestion(window))
                followQuestion(window, event->type() == QEvent::Show);
        }
        const bool activated = event->type() == QEvent::WindowActivate;
        if (!activated && event->type() != QEvent::Show) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (!window || !window->isWindow() || !modal || !modal->isVisible()) return false;
        // The question itself as it shows: a window it blocks may have been made the active
        // one just before it.
        const bool itself = window == modal && !activated;
        if (!itself && (transient(window) || !blocks(modal, window))) return false;
        // Once the activation or the showing has settled: the question stands in front again,
        // with the keys. A window it blocks, shown while it is open without taking the keys
        // (a report of the start put above the main window as that shows), would otherwise
        // cover it and the buttons that answer it.
        QTimer::singleShot(0, modal, [guarded = QPointer<QWidget>(modal), activated, itself] {
            if (!guarded || !guarded->isVisible()) return;
            if (!itself && !(activated && QApplication::activeWindow() == guarded)) {
                guarded->raise();
                guarded->activateWindow();
            }
            QTimer::singleShot(100, guarded, [guarded] { bringBack(guarded, 30); });
        });
        return false;
    }

  private:
    // Notes the window that has the keys as a question shows. A question asked as the one
    // before it closed, the keys still on their way, was asked from the window that one was;
    // one shown again (taken down and mapped anew to be stacked) with the keys keeps what it
    // noted first.
    void followQuestion(QWidget* question, bool shown) {
        if (shown) {
            Asker asker;
            if (QWidget* active = QApplication::activeWindow()) {
                if (active == question || transient(active)) return;
                asker = {active, active->focusWidget()};
            } else if (keysOnTheirWay_) {
                asker = keysOnTheirWay_->asker();
            } else {
                return;
            }
            if (!askers_.contains(question))
                connect(question, &QObject::destroyed, this,
                        [this](QObject* gone) { askers_.remove(gone); });
            askers_.insert(question, asker);
            return;
        }
        // The toolkit has let go of the question as its active window by now; the window
        // system has not yet moved the keys away from it. A question that had not the keys as
        // it went (another program in front) leaves them where they are.
        const auto asked = askers_.constFind(question);
        if (asked != askers_.constEnd() && question->windowHandle() &&
            QGuiApplication::focusWindow() == question->windowHandle())
            keysOnTheirWay_ = KeysBack::start(*asked);
    }

    QHash<const QObject*, Asker> askers_;
    QPointer<KeysBack> keysOnTheirWay_;
};

Filter* filter = nullptr;  // lives for the run, as the application does

}  // namespace

void install() {
    if (filter || !qApp) return;
    filter = new Filter;
    qApp->installEventFilter(filter);
}

}  // namespace modalkeys
