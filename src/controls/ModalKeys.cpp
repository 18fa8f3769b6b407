#include "controls/ModalKeys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "controls/AppEventFilter.h"
#include "controls/WindowKinds.h"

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

// A question never needs to come back over a window that stands over every other by its kind.
using windowkinds::transient;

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

class Filter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
};

}  // namespace

void install() { installAppEventFilterOnce<Filter>(); }

}  // namespace modalkeys
