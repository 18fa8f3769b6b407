#include "controls/FocusWindowFollowsServer.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "controls/AppEventFilter.h"
#include "platform/system/ServerFocus.h"

namespace focuswindow {
namespace {

// The program's shown top-level window of that X window, or null.
QWindow* ownWindow(WId id) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && window->winId() == id && window->isVisible()) return window;
    return nullptr;
}

class Follower final : public QObject {
  public:
    Follower() : serverEvents_([this] { lookSoon(); }) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { lookSoon(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            lookSoon();
        return false;
    }

  private:
    // Once the toolkit has handled what it heard (a look from inside its handling would see
    // its word before the change); one look for many events.
    void lookSoon() {
        if (looking_) return;
        looking_ = true;
        QTimer::singleShot(0, this, [this] {
            looking_ = false;
            follow();
        });
    }

    // Only where the toolkit holds no window with the keys: one it still holds hears of the
    // change from the server itself (a window fading out as it closes, while the keys already
    // went on, is let go once it has gone, and looked at again then), and a pop-up takes the
    // keys by a grab, which moves no server focus.
    static void follow() {
        if (QGuiApplication::focusWindow() || QApplication::activePopupWidget()) return;
        const std::optional<WId> focus = platform::serverFocusWindow();
        if (!focus) return;
        QWindow* keys = ownWindow(*focus);
        if (!keys) return;
        platform::sayFocus(*focus, true);
    }

    platform::ServerFocusEvents serverEvents_;
    bool looking_ = false;
};

}  // namespace

void install() { installAppEventFilterOnce<Follower>(); }

}  // namespace focuswindow
