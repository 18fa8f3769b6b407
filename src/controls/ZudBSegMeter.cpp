#include "controls/ZudBSegMeter.h"

#include <QPainter>
#include <algorithm>

#include "controls/StandInLook.h"
#include "core/CatchAll.h"

ZudBSegMeter::ZudBSegMeter(QWidget* parent) : QWidget(parent) {}

void ZudBSegMeter::paintEvent(QPaintEvent*) {
    catchAll("ZudBSegMeter.Paint", [this] {
        QPainter painter(this);
        StandInLook::frame(painter, *this);
        // 0 dB at the top, -60 dB at the bottom.
        const double share = std::clamp((dB + 60.0) / 60.0, 0.0, 1.0);
        const int room = height() - 4;
        painter.fillRect(2, 2 + int(room * (1 - share)), width() - 4, int(room * share),
                         QColor(200, 160, 60));
    });
}
