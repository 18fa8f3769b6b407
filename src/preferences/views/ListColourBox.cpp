/*
 * Paints a colour swatch and passes on presses through two callbacks its owner sets; either may be
 * empty, and then the fill or the reaction is left out.
 */
#include "preferences/views/ListColourBox.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/CatchAll.h"

namespace prefs {

ListColourBox::ListColourBox(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor ListColourBox::frameColour(bool dark) {
    return dark ? QColor(204, 204, 204) : QColor(51, 51, 51);
}

void ListColourBox::paintEvent(QPaintEvent*) {
    catchAll("zaRorur.ListColourBox.Paint", [&] {
        QPainter painter(this);
        const QRect whole = rect();
        if (colour) painter.fillRect(whole, SkinColor::toQColor(colour()));
        // The appearance is dark when the window colour is.
        painter.setPen(frameColour(palette().color(QPalette::Window).lightness() < 128));
        // A rectangle drawn with a thin pen reaches one pixel past its width and height, so a 40 x
        // 20 box is outlined as 39 x 19.
        painter.drawRect(whole.adjusted(0, 0, -1, -1));
    });
}

void ListColourBox::mousePressEvent(QMouseEvent* event) {
    catchAll("zaRorur.ListColourBox.MouseDown", [&] {
        if (pressed) pressed();
    });
    event->accept();  // the press is taken
}

}  // namespace prefs
