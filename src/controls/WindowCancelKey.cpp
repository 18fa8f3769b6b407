#include "controls/WindowCancelKey.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMainWindow>

#include "controls/AppEventFilter.h"
#include "controls/CancelKeys.h"

namespace windowcancelkey {
namespace {

class Filter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || offering_) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!cancelkeys::isControlPeriod(key)) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control) return false;
        QWidget* window = control->window();
        if (auto* fileWindow = qobject_cast<QFileDialog*>(window)) {
            if (!fileWindow->isVisible()) return false;
            fileWindow->reject();
            return true;
        }
        // An open pop-up (a menu, a pop-up menu's list) closes, as Escape closes it.
        if (window->windowType() == Qt::Popup) {
            pressEscape(*control);
            return true;
        }
        // The main window's keys are its own (its decks and lists).
        if (qobject_cast<QMainWindow*>(window) || !window->isVisible()) return false;
        // The window has the key before its controls: a control would take the period as
        // typing (a pop-up menu choosing its row by the letters typed, a list finding a row)
        // and the window would never cancel.
        if (offeredTo(*window, key)) return true;
        auto* dialog = qobject_cast<QDialog*>(window);
        if (!dialog) return false;
        pressEscape(*dialog);
        return true;
    }

  private:
    // The window's own handling of the key (its filters and its key handler); true when it
    // took the key.
    bool offeredTo(QWidget& window, const QKeyEvent& key) {
        QKeyEvent offer(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat());
        offering_ = true;
        const bool handled = QCoreApplication::sendEvent(&window, &offer) && offer.isAccepted();
        offering_ = false;
        return handled;
    }

    static void pressEscape(QWidget& target) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &escape);
    }

    bool offering_ = false;
};

}  // namespace

void install() { installAppEventFilterOnce<Filter>(); }

}  // namespace windowcancelkey
