#include "mainwindow/mixer/MixerWaveStrip.h"

#include <QPainter>

#include "core/CatchAll.h"

MixerWaveStrip::MixerWaveStrip(QWidget* parent) : QWidget(parent) {}

void MixerWaveStrip::linkPlayer(std::int64_t playerIndex, MyPlayer* player) {
    channel = playerIndex;
    player_ = player;
    update();
}

void MixerWaveStrip::paintEvent(QPaintEvent*) {
    catchAll("waveView.Paint", [this] {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    });
}
