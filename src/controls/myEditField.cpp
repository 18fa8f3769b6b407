#include "controls/myEditField.h"

#include <QFocusEvent>

#include "core/CatchAll.h"

myEditField::myEditField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this,
            [this] { catchAll("myEditField.TextChange", [this] { tabsForReturns(); }); });
}

void myEditField::tabsForReturns() {
    if (!text().contains(QLatin1Char('\r'))) return;
    QString fixed = text();
    fixed.replace(QLatin1Char('\r'), QLatin1Char('\t'));
    setText(fixed);
}

void myEditField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    catchAll("myEditField.GotFocus", [&] {
        // The reason tells a click from the keyboard every time, not only the first.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            selectAll();
        emit GotFocus();
    });
}

void myEditField::focusOutEvent(QFocusEvent* event) {
    catchAll("myEditField.LostFocus", [&] {
        // A menu opening over the field (the menu bar's Edit menu) only borrows the keyboard:
        // the selection stays for the menu's Cut and Copy.
        if (event->reason() == Qt::PopupFocusReason) return;
        if (hasSelectedText()) setCursorPosition(selectionStart());
    });
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}

myEditArea::myEditArea(QWidget* parent) : QPlainTextEdit(parent) {}

void myEditArea::mousePressEvent(QMouseEvent* event) {
    catchAll("myEditArea.MouseDown", [this] {
        if (QWidget* top = window()) {
            top->raise();
            top->activateWindow();
        }
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    });
    QPlainTextEdit::mousePressEvent(event);
}
