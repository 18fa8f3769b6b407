#pragma once
// The shared make of the event editor's windows: small fixed dialogs without title-bar
// buttons, and controls placed at their pixel positions.
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace eventeditor {

// Title, fixed size, a title bar without buttons; a close from the window manager is Cancel.
void fixedDialog(QDialog& window, const QString& title, const QSize& size);
QLabel* label(QWidget& parent, const QString& text, const QRect& at);
QPushButton* button(QWidget& parent, const QString& text, const QRect& at);
// Ctrl+. (Command-period on a Mac keyboard) presses the window's Cancel button, as a click does.
void cancelOnControlPeriod(QDialog& window, QPushButton& cancel);
QRadioButton* radio(QWidget& parent, const QString& text, const QRect& at);
QCheckBox* check(QWidget& parent, const QString& text, const QRect& at);
QLineEdit* field(QWidget& parent, const QRect& at, int maxLength = 32767);
// A transparent container that only groups radio buttons (its own exclusive group).
QWidget* group(QWidget& parent, const QRect& at);
void smallFont(QWidget& control);
// The order Tab walks the controls in, first to last.
void keyboardOrder(const QList<QWidget*>& controls);
// Light grey behind the controls, unless the desktop shows a dark appearance: then the
// system's own window background.
void lightGreyUnlessDark(QWidget& window);
void bold(QWidget& control);

}  // namespace eventeditor
