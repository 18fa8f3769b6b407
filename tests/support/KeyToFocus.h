#pragma once
// A key pressed as Qt hands it to a window: the window is made the active one first (as the
// window manager does when it shows), which gives the keyboard focus to its first control
// that takes it; the key then goes to the control that has the focus, or to the window
// itself when none of its controls has it. A control that takes the focus also takes the
// key, as it does for the operator.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace keytofocus {

inline QWidget* receiver(QWidget& widget) {
    QWidget* window = widget.window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 2000);
    }
    QWidget* focus = window->focusWidget();
    return focus && focus->isVisible() ? focus : window;
}

inline void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(receiver(window), key, modifiers);
}

}  // namespace keytofocus
