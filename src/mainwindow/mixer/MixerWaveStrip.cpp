/*
 * Draws a bare frame and scrubs the linked player, turning milliseconds into the player's seconds.
 */
#include "mainwindow/mixer/MixerWaveStrip.h"

#include <QPainter>
#include <algorithm>

#include "core/CatchAll.h"
#include "playback/MyPlayer.h"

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

void MixerWaveStrip::Scrub(double milliseconds) {
    // Each step starts from the player's current position; with none linked, steps add up on the
    // last one. The result stops at 0, with no upper limit here.
    if (player_) scrubPosition_ = player_->GetPosition() * 1000.0;
    scrubPosition_ = std::max(0.0, scrubPosition_ + milliseconds);
    if (player_) player_->SetPosition(scrubPosition_ / 1000.0);
}
