/*
 * Paints the theme's background onto the central frame. `attach` searches by type among the
 * window's direct children, so one window does not get a second receiver.
 */
#include "mainwindow/window/FormThemeColour.h"

#include <QPalette>
#include <QWidget>

#include "mainwindow/form1.h"

FormThemeColour& FormThemeColour::attach(form1& window) {
    FormThemeColour* found =
        window.findChild<FormThemeColour*>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new FormThemeColour(window);
}

FormThemeColour::FormThemeColour(form1& window) : QObject(&window), w_(window) {}

// The controls sit on the central frame, whose filled background is the window's.
void FormThemeColour::PerformAction() {
    QWidget* frame = w_.centralWidget();
    // Without a central widget the notification is passed over.
    if (!frame) return;
    // Changing a copy of the frame's palette leaves its other colour roles as they were.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, SkinColor::toQColor(SkinColor::GlobalBackColorLow()));
    frame->setPalette(palette);
    frame->update();
}
