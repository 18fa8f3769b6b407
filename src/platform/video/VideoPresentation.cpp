/*
 * Keeps the presentation mode as a bare number and blanks the pointer through the application's
 * override cursor. One event filter on the application lifts the blank at the next mouse move, and
 * the file-wide pointer to it tells whether the pointer is hidden already.
 */
#include "platform/video/VideoPresentation.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace platform {
namespace {

// Lifts the blank pointer at the first mouse move, then removes itself.
class CursorRestorer : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            QGuiApplication::restoreOverrideCursor();
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};

CursorRestorer* restorer = nullptr;

}  // namespace

VideoPresentation::~VideoPresentation() = default;

void VideoPresentationDefaults::setSystemUIMode(int mode) { mode_ = mode; }

void VideoPresentationDefaults::obscureCursor() {
    // Override cursors stack and the filter restores one, so a call while it exists pushes no
    // second.
    if (qApp == nullptr || restorer != nullptr) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    restorer = new CursorRestorer(qApp);
    QObject::connect(restorer, &QObject::destroyed, [] { restorer = nullptr; });
    qApp->installEventFilter(restorer);
}

}  // namespace platform
