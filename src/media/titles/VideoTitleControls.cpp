/*
 * Runs the menu's optional hook inside the catch-all before its list opens, and turns a left press
 * on the well into clicked().
 */
#include "media/titles/VideoTitleControls.h"

#include <QMouseEvent>

#include "core/CatchAll.h"

void TypefaceMenu::showPopup() {
    if (aboutToOpen) catchAll("VideoTitleOptions.typefaceMenu.MouseDown", [&] { aboutToOpen(); });
    QComboBox::showPopup();
}

void ColorWell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::mousePressEvent(event);
}
