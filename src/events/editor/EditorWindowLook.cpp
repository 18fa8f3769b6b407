/*
 * Makes the controls of the editor's dialogs and gives them a common look. The factories create
 * each control as a child of the given parent, which owns and deletes it, and place it at fixed
 * coordinates within that parent. The other helpers change the font, palette or Tab order of
 * widgets that exist already. A small event filter turns Ctrl+. into a click on Cancel.
 */
#include "events/editor/EditorWindowLook.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "controls/CancelKeys.h"
#include "controls/myEditField.h"

namespace eventeditor {

void fixedDialog(QDialog& window, const QString& title, const QSize& size) {
    window.setWindowTitle(title);
    // Qt hides a visible window when its flags change, so call this before the window is shown.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setFixedSize(size);
    window.setModal(true);
}

QLabel* label(QWidget& parent, const QString& text, const QRect& at) {
    auto* control = new QLabel(text, &parent);
    control->setGeometry(at);
    return control;
}

QPushButton* button(QWidget& parent, const QString& text, const QRect& at) {
    auto* control = new QPushButton(text, &parent);
    control->setGeometry(at);
    // An auto-default button takes over Return while it has the focus. Without it, Return stays
    // with the button marked by setDefault().
    control->setAutoDefault(false);
    return control;
}

namespace {

// Sees the keys the window's controls leave to it (they pass Ctrl+. on, unhandled).
class ControlPeriodCancel final : public QObject {
  public:
    // The window is the filter's parent, so the two go together. The Cancel button must live as
    // long as the window.
    ControlPeriodCancel(QDialog& window, QPushButton& cancel) : QObject(&window), cancel_(cancel) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            !cancelkeys::isControlPeriod(*static_cast<QKeyEvent*>(event)))
            return false;
        cancel_.click();
        return true;
    }

  private:
    QPushButton& cancel_;
};

}  // namespace

void cancelOnControlPeriod(QDialog& window, QPushButton& cancel) {
    new ControlPeriodCancel(window, cancel);
}

QRadioButton* radio(QWidget& parent, const QString& text, const QRect& at) {
    auto* control = new QRadioButton(text, &parent);
    control->setGeometry(at);
    return control;
}

QCheckBox* check(QWidget& parent, const QString& text, const QRect& at) {
    auto* control = new QCheckBox(text, &parent);
    control->setGeometry(at);
    return control;
}

QLineEdit* field(QWidget& parent, const QRect& at, int maxLength) {
    auto* control = new myEditField(&parent);
    control->setGeometry(at);
    control->setMaxLength(maxLength);
    return control;
}

QWidget* group(QWidget& parent, const QRect& at) {
    auto* canvas = new QWidget(&parent);
    canvas->setGeometry(at);
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
}

void smallFont(QWidget& control) {
    QFont font = control.font();
    // Works from the present size, so a second call shrinks again: 10 points become 8.5, then
    // 7.225.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    control.setFont(font);
}

void keyboardOrder(const QList<QWidget*>& controls) {
    // Starts at 1 because each step links a control to the one before it; a list of none or one
    // changes nothing.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

void lightGreyUnlessDark(QWidget& window) {
    QPalette shades = window.palette();
    // Lightness runs from 0 to 255, so the lower half counts as dark.
    if (shades.color(QPalette::Window).lightness() < 128) return;
    shades.setColor(QPalette::Window, QColor(221, 221, 221));
    window.setPalette(shades);
    window.setAutoFillBackground(true);
}

void bold(QWidget& control) {
    QFont font = control.font();
    font.setBold(true);
    control.setFont(font);
}

}  // namespace eventeditor
