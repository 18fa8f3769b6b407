#include "controls/ModalKeys.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace modalkeys {
namespace {

// Whether `window` is `modal` itself or one of the windows that stand on it (its own
// questions, its pop-ups).
bool belongsTo(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal) return true;
    return false;
}

// Whether `modal`, open, keeps `window` from its input.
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
            return false;
        default:
            return false;
    }
}

class Filter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (!window || !window->isWindow() || !modal || !modal->isVisible()) return false;
        if (!blocks(modal, window)) return false;
        // Once the activation has settled: the question takes the keys again.
        QTimer::singleShot(0, modal, [guarded = QPointer<QWidget>(modal)] {
            if (!guarded || !guarded->isVisible() || QApplication::activeWindow() == guarded)
                return;
            guarded->raise();
            guarded->activateWindow();
        });
        return false;
    }
};

Filter* filter = nullptr;  // lives for the run, as the application does

}  // namespace

void install() {
    if (filter || !qApp) return;
    filter = new Filter;
    qApp->installEventFilter(filter);
}

}  // namespace modalkeys
