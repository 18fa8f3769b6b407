#include "controls/WindowCancelKey.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>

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
        if (auto* fileWindow = qobject_cast<QFileDialog*>(control->window())) {
            if (!fileWindow->isVisible()) return false;
            fileWindow->reject();
            return true;
        }
        // The dialog itself: its controls passed the key on.
        auto* dialog = qobject_cast<QDialog*>(control);
        if (!dialog || !dialog->isWindow() || !dialog->isVisible()) return false;
        if (!offeredTo(*dialog, key)) pressEscape(*dialog);
        return true;
    }

  private:
    // The dialog's own handling of the key (its filters and its key handler); true when it
    // took the key.
    bool offeredTo(QDialog& dialog, const QKeyEvent& key) {
        QKeyEvent offer(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat());
        offering_ = true;
        const bool handled = QCoreApplication::sendEvent(&dialog, &offer) && offer.isAccepted();
        offering_ = false;
        return handled;
    }

    static void pressEscape(QDialog& dialog) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    }

    bool offering_ = false;
};

Filter* filter = nullptr;  // lives for the run, as the application does

}  // namespace

void install() {
    if (filter || !qApp) return;
    filter = new Filter;
    qApp->installEventFilter(filter);
}

}  // namespace windowcancelkey
