// The crossfader's plate with its scale, and the panel's own pointer input: a click on the
// bare panel keeps the keyboard focus on a deck, a horizontal scroll moves the crossfader.
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "controls/SkinColor.h"
#include "controls/ZuKnob.h"
#include "core/CatchAll.h"
#include "mainwindow/mixer/Mixer.h"

void Mixer::Canvas8_Paint(QPainter& g, const QSize& size) {
    const double W = size.width(), H = size.height();
    g.setRenderHint(QPainter::Antialiasing);
    const QColor back = SkinColor::toQColor(SkinColor::GlobalBackColor());
    const QColor border = SkinColor::toQColor(SkinColor::GlobalBorderColor());
    // Corner arcs 15 wide and high.
    const QRectF plate(1, 1, W - 2, H - 2);
    g.setPen(Qt::NoPen);
    g.setBrush(back);
    g.drawRoundedRect(plate, 7.5, 7.5);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(border, 2));
    g.drawRoundedRect(plate, 7.5, 7.5);
    // Nine ticks from 15 to W - 17: long ones at both ends and the centre.
    const double step = (W - 32) / 8;
    for (int i = 0; i <= 8; ++i) {
        const double x = 15 + step * i;
        const bool major = i % 4 == 0;
        g.setPen(QPen(border, major ? 3 : 1, Qt::SolidLine, Qt::FlatCap));
        const double from = std::trunc(H / 2 - (major ? 10 : 6));
        const double to = std::trunc(H / 2 + (major ? 8 : 6));
        g.drawLine(QPointF(x, from), QPointF(x, to));
    }
    g.setPen(QPen(border, 3, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(15, H / 2 - 1), QPointF(W - 17, H / 2 - 1));
}

bool Mixer::Event_MouseDown() {
    catchAll("Mixer.MouseDown", [this] {
        if (host_.focusCode() == 6) return;  // the left deck's box has the focus already
        if (*host_.state().discreteoutput && host_.deckIsNext(Side::Left)) {
            host_.focusDeck(Side::Left);
            return;
        }
        host_.focusDeck(Side::Right);
    });
    return true;
}

bool Mixer::Event_MouseWheel(int deltaX, bool naturalScrolling) {
    const int d = naturalScrolling ? -deltaX : deltaX;
    // Set even when unchanged: the crossfader law runs again.
    pan_->setValue(pan_->value() + d, true);
    return true;
}

void Mixer::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Event_MouseDown();
}

void Mixer::wheelEvent(QWheelEvent* event) {
    event->accept();
    catchAll("Mixer.MouseWheel", [&] {
        // One step per notch, a touchpad's part notches adding up; a natural-scrolling
        // device arrives turned round, and is turned back once.
        Event_MouseWheel(panelWheel_.take(*event).x(), event->inverted());
    });
}
