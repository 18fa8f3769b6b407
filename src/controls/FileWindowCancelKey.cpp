#include "controls/FileWindowCancelKey.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>

#include "controls/CancelKeys.h"

namespace filewindowcancelkey {
namespace {

class Filter final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (!cancelkeys::isControlPeriod(*static_cast<QKeyEvent*>(event))) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        auto* fileWindow = control ? qobject_cast<QFileDialog*>(control->window()) : nullptr;
        if (!fileWindow || !fileWindow->isVisible()) return false;
        fileWindow->reject();
        return true;
    }
};

Filter* filter = nullptr;  // lives for the run, as the application does

}  // namespace

void install() {
    if (filter || !qApp) return;
    filter = new Filter;
    qApp->installEventFilter(filter);
}

}  // namespace filewindowcancelkey
