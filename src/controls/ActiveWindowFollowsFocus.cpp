#include "controls/ActiveWindowFollowsFocus.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "controls/AppEventFilter.h"

namespace activewindow {
namespace {

class Follower final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            activateIfStillFocused(static_cast<QWidget*>(watched));
        return false;
    }

  private:
    // Once the show is over (a window's own handlers may hide it again on its way up, and an
    // activation in the middle of that would go round with them), as the toolkit itself does
    // at a change of focus window; while a pop-up is open it leaves the active window alone, and
    // so does this.
    void activateIfStillFocused(QWidget* window) {
        const QPointer<QWidget> shown(window);
        QMetaObject::invokeMethod(
            this,
            [shown] {
                if (!shown || !shown->isVisible() || QApplication::activeWindow() == shown) return;
                const QWindow* handle = shown->windowHandle();
                if (!handle || handle != QGuiApplication::focusWindow()) return;
                if (QApplication::activePopupWidget()) return;
                QT_WARNING_PUSH
                QT_WARNING_DISABLE_DEPRECATED
                QApplication::setActiveWindow(shown);
                QT_WARNING_POP
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

void install() { installAppEventFilterOnce<Follower>(); }

}  // namespace activewindow
