#include "controls/myEditField.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "core/CatchAll.h"

myEditField::myEditField(QWidget* parent) : QLineEdit(parent) {
    // The fields' handlers have no failure handling of their own: a failure is reported as an
    // unhandled one.
    connect(this, &QLineEdit::textChanged, this,
            [this] { catchAll("App.UnhandledException", [this] { tabsForReturns(); }); });
}

void myEditField::tabsForReturns() {
    if (!text().contains(QLatin1Char('\r'))) return;
    QString fixed = text();
    fixed.replace(QLatin1Char('\r'), QLatin1Char('\t'));
    setText(fixed);
}

void myEditField::focusInEvent(QFocusEvent* event) {
    // The line edit would select all on every keyboard focus: the field decides that itself.
    const Qt::FocusReason qtReason = event->reason();
    const bool keyboard = qtReason == Qt::TabFocusReason || qtReason == Qt::BacktabFocusReason ||
                          qtReason == Qt::ShortcutFocusReason;
    QFocusEvent plain(QEvent::FocusIn, keyboard ? Qt::OtherFocusReason : qtReason);
    QLineEdit::focusInEvent(&plain);
    catchAll("App.UnhandledException", [&] {
        const Qt::FocusReason reason = event->reason();
        // Once clicked into, the field keeps the caret where the operator puts it, also when
        // the keyboard brings the focus back later.
        if (reason == Qt::MouseFocusReason) clickedFocus = true;
        // A menu closing or the window coming back returns the focus the field had.
        const bool returned =
            reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
        if (!clickedFocus && !returned) selectAll();
        emit GotFocus();
    });
}

void myEditField::focusOutEvent(QFocusEvent* event) {
    catchAll("App.UnhandledException", [&] {
        // A menu opening over the field (the menu bar's Edit menu) only borrows the keyboard:
        // the selection stays for the menu's Cut and Copy.
        if (event->reason() == Qt::PopupFocusReason) return;
        if (hasSelectedText()) setCursorPosition(selectionStart());
    });
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}

myEditArea::myEditArea(QWidget* parent) : QPlainTextEdit(parent) {}

void myEditArea::keyPressEvent(QKeyEvent* event) {
    // Ctrl+A, with or without Shift, selects all and is not passed on.
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        selectAll();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void myEditArea::mousePressEvent(QMouseEvent* event) {
    catchAll("App.UnhandledException", [this] {
        if (QWidget* top = window()) {
            top->raise();
            top->activateWindow();
        }
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    });
    QPlainTextEdit::mousePressEvent(event);
}
