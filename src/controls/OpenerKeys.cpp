#include "controls/OpenerKeys.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "controls/AppEventFilter.h"
#include "controls/DialogStacking.h"
#include "controls/NoticeOwner.h"
#include "controls/WindowKinds.h"
#include "core/encodedecode_state.h"

namespace openerkeys {
namespace {

// Menus, tool tips and the like open nothing the keys would go back to, and nothing gives the
// keys back to them.
using windowkinds::transient;

// The window that opened a window, and the control in it that had the keys: the control only
// for a window that held its opener from its input (a question), whose keys could not move
// meanwhile; the opener of any other window keeps its own focus, which it takes back itself.
struct Opener {
    QPointer<QWidget> window;
    QPointer<QWidget> control;
};

QWidget* shownWindowOf(const QWindow* handle) {
    if (!handle) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowHandle() == handle && window->isVisible()) return window;
    return nullptr;
}

// The window a window stands on by its opener's choice: the one it was made the own of before
// it showed (Category Settings, a child of the main window, over the preferences it was asked
// from), else its parent's window; not one the show rule put it over (the preferences, kept
// above the others), which may not be where it was opened from.
QWidget* standsOn(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (handle && !dialogstacking::ownerGivenByTheShowRule(window))
        if (QWidget* owner = shownWindowOf(handle->transientParent())) return owner;
    const QWidget* parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

// Gives the keys back to the opener once a window has closed with them. The window manager
// hands them to a window of its own choosing as the window goes, whatever the program asked
// for meanwhile, while the opener stays in front without them; so the watch waits for that
// choice (or a second without any) and then, where it fell on another window that was already
// open, gives the keys to the opener, to the control in it that had them. A close that closed
// the opener too, opened another window (which takes the keys as it shows) or asked a question
// has its way; nothing while the program quits, nor for an opener minimized meanwhile. The
// watch lives with the opener.
class KeysBack final : public QObject {
  public:
    static KeysBack* start(const Opener& opener) {
        return canTakeTheKeys(opener.window) ? new KeysBack(opener) : nullptr;
    }
    const Opener& opener() const { return opener_; }

  private:
    explicit KeysBack(const Opener& opener) : QObject(opener.window), opener_(opener) {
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
        QWidget* window = opener_.window;
        if (!canTakeTheKeys(window) || (now && now == window->windowHandle())) return;
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->isVisible() && modal != window)
            return;
        if (now && !wasOpen(now)) return;
        QWidget* control = opener_.control;
        if (control && control->window() == window && control->isVisible() && control->isEnabled())
            control->setFocus(Qt::ActiveWindowFocusReason);
        window->activateWindow();
    }

    bool wasOpen(const QWindow* window) const {
        for (const QPointer<QWidget>& open : open_)
            if (open && open->windowHandle() == window) return true;
        return false;
    }

    Opener opener_;
    std::vector<QPointer<QWidget>> open_;  // the windows open as the window closed
    bool done_ = false;
};

class Filter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Drop && watched->isWidgetType()) {
            droppedOn(static_cast<QWidget*>(watched)->window());
            return false;
        }
        // A window the window system minimizes or brings back (a spontaneous hide or show) is
        // neither closed nor opened.
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() ||
            !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        // The main window is opened from no other.
        if (!window->isWindow() || transient(window) ||
            window == Seam<NoticeOwner>::get().noticeOwner())
            return false;
        if (type == QEvent::Show)
            opened(window);
        else
            closed(window);
        return false;
    }

  private:
    // Notes the window that opened `window` as it shows: the window that has the keys (or the
    // one a drop being handled fell on), or, when the window stands on another one opened
    // from that (Category Settings over the preferences that the main window's item opened a
    // moment before, still to take the keys), that one. A window shown as the one before it
    // closed, the keys still on their way, was opened from the window that one was; one shown
    // again (taken down and mapped anew to be stacked) with the keys keeps what it noted first.
    void opened(QWidget* window) {
        QWidget* active = QApplication::activeWindow();
        if (active == window) return;
        Opener opener;
        if (dropTarget_ && dropTarget_ != window && dropTarget_->isVisible())
            opener.window = dropTarget_;
        else if (active && !transient(active))
            opener.window = active;
        else if (keysOnTheirWay_)
            opener.window = keysOnTheirWay_->opener().window;
        QWidget* on = standsOn(window);
        if (on && on != opener.window && on->isVisible() && !transient(on) &&
            (!opener.window || openedFrom(on, opener.window)))
            opener.window = on;
        // None found (another program in front as it opened): nothing goes back to one found
        // for an earlier showing.
        if (opener.window && window->isModal()) opener.control = opener.window->focusWidget();
        if (!openers_.contains(window))
            connect(window, &QObject::destroyed, this,
                    [this](QObject* gone) { openers_.remove(gone); });
        openers_.insert(window, opener);
    }

    // A drop leaves the keys with the window the drag came from (the main window's list): a
    // window the drop opens (the event editor of a track dropped on the Settings' Events page)
    // was opened from the window dropped on, for as long as the drop is handled.
    void droppedOn(QWidget* window) {
        dropTarget_ = window;
        QTimer::singleShot(0, this, [this] { dropTarget_ = nullptr; });
    }

    // Whether `window` was opened from `from`, by way of the windows that opened it.
    bool openedFrom(const QWidget* window, const QWidget* from) const {
        int steps = 0;
        for (auto it = openers_.constFind(window); it != openers_.constEnd() && steps < 64;
             it = openers_.constFind(it->window.data()), ++steps) {
            if (!it->window) return false;
            if (it->window == from) return true;
        }
        return false;
    }

    // The toolkit has let go of the window as its active window by now; the window system has
    // not yet moved the keys away from it. A window that had not the keys as it went (another
    // window or program in front) leaves them where they are.
    void closed(QWidget* window) {
        const auto opener = openers_.constFind(window);
        if (opener != openers_.constEnd() && window->windowHandle() &&
            QGuiApplication::focusWindow() == window->windowHandle())
            keysOnTheirWay_ = KeysBack::start(*opener);
    }

    QHash<const QObject*, Opener> openers_;
    QPointer<KeysBack> keysOnTheirWay_;
    QPointer<QWidget> dropTarget_;  // the window a drop being handled fell on
};

}  // namespace

void install() { installAppEventFilterOnce<Filter>(); }

}  // namespace openerkeys
