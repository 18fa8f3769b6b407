/*
 * Paints the widget by handing a painter and the widget itself to StandInLook::frame, with no
 * drawing code of its own.
 */
#include "controls/cControllerMini.h"

#include <QPainter>

#include "controls/StandInLook.h"
#include "core/CatchAll.h"

cControllerMini::cControllerMini(QWidget* parent) : QWidget(parent) {}

void cControllerMini::paintEvent(QPaintEvent*) {
    catchAll("cControllerMini.Paint", [this] {
        QPainter painter(this);
        StandInLook::frame(painter, *this);
    });
}
