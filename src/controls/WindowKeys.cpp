#include "controls/WindowKeys.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace windowkeys {

namespace {

// Activates its window at the window's first exposure, then goes.
class ActivateOnceExposed final : public QObject {
  public:
    ActivateOnceExposed(QWidget* window, QWindow* handle) : QObject(handle), window_(window) {
        handle->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose) return false;
        const auto* handle = static_cast<QWindow*>(watched);
        if (!handle->isExposed()) return false;
        if (window_ && window_->isVisible()) {
            window_->raise();
            window_->activateWindow();
        }
        deleteLater();
        return false;
    }

  private:
    QPointer<QWidget> window_;
};

}  // namespace

void takeKeys(QWidget* window) {
    if (!window) return;
    window = window->window();
    window->raise();
    window->activateWindow();
    QWindow* handle = window->windowHandle();
    if (!handle || handle->isExposed()) return;
    // One watch at a time, however often the window is asked for before it maps.
    if (handle->findChild<ActivateOnceExposed*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new ActivateOnceExposed(window, handle);
}

}  // namespace windowkeys
