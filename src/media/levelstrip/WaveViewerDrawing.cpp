// The drawing step of a strip's tick: the picture moves by the time the player advanced, the
// deck's output level goes to a controller's VU meter, and the uncovered rows get their lines.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "decks/PlaybackState.h"
#include "media/levelstrip/LevelLines.h"
#include "media/levelstrip/WaveViewer.h"
#include "platform/TickClock.h"
#include "playback/MyPlayer.h"

void WaveViewer::drawStep() {
    const double pos = player_->HeardPosition();
    if (pos == lastPos) {
        lastPaintTime = platform::ticks();
        return;
    }
    lastPos = pos;
    double delta = pos - lP;
    const PlaybackState& s = host_->state();
    const std::size_t ch = std::size_t(channel);
    // A playing deck scrolls in real time whatever its pitch; a paused deck scrubbed by the
    // tick follows the track position itself.
    if (deck_->playing() || player_->GetRate() == 0 || mDownY != 0) {
        const double rate = ch < s.outpitch.size() ? s.outpitch[ch] : 1.0;
        if (rate > 0) delta /= rate;
    }
    const double px = delta * levellines::kRowsPerSecond;
    const double rounded = std::round(px);
    // A jump of hours would not fit an int; the picture holds far fewer rows anyway.
    const int limit = p_.height();
    const int rows = int(std::clamp(rounded, -double(limit) - 1, double(limit) + 1));
    // The fraction of a row not yet scrolled carries over, so the strip does not drift.
    lP = pos + (rounded - px) / levellines::kRowsPerSecond;
    if (rows == 0) {
        lastPaintTime = platform::ticks();
        return;
    }
    scrollPicture(rows);

    std::int64_t left = 0, right = 0;
    player_->GetSoundLevelMeterInfo(left, right);
    const int sd = side();
    const std::int64_t level = levellines::outputLevel(
        double(left + right) / 2.0, s.autoGainLev[std::size_t(sd)],
        ch < s.outvolset.size() ? s.outvolset[ch] : 0, s.masterLimit > 0 ? s.masterLimit : 300);
    sendMeter(level);

    const double lev = double(level) / 255.0;
    const double step = (lastLev - lev) / double(rows);
    lastLev = lev;
    if (rows > 0 && rows <= levellines::kMostRowsDrawn) drawLines(rows, lev, step);
    update();
    lastDrawTime = platform::ticks();
}

// Down by `rows` (up for negative), the uncovered rows cleared.
void WaveViewer::scrollPicture(int rows) {
    const int h = p_.height();
    const int n = std::clamp(rows, -h, h);
    const qsizetype line = p_.bytesPerLine();
    uchar* bits = p_.bits();
    const int kept = h - std::abs(n);
    if (n > 0) {
        if (kept > 0) std::memmove(bits + n * line, bits, std::size_t(kept * line));
        std::memset(bits, 0, std::size_t(n * line));
    } else {
        if (kept > 0) std::memmove(bits, bits + (-n) * line, std::size_t(kept * line));
        std::memset(bits + kept * line, 0, std::size_t((-n) * line));
    }
}

void WaveViewer::sendMeter(std::int64_t level) {
    const std::int64_t now = platform::ticks();
    const std::size_t sd = std::size_t(side());
    const std::int64_t value = level / 2;
    if (!(lastMidiTicks[sd] < now) || value == lastMidiVU[sd]) return;
    lastMidiTicks[sd] = now + 3;
    lastMidiVU[sd] = value;
    const std::int64_t code = host_->vuMeterCode(int(sd));
    if (code > 0) host_->sendMidiCode(code, value);
}

// Row 0 is the newest; each row below steps towards the previous tick's level.
void WaveViewer::drawLines(int rows, double lev, double step) {
    QPainter painter(&p_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int w = width();
    for (int v = 0; v < rows; ++v) {
        painter.setPen(QPen(levellines::lineColour(lev, waveColor), 1));
        const double length = levellines::kFullLength * lev;
        if (drawReverse)
            painter.drawLine(QPointF(0, v), QPointF(length, v + 2));
        else
            painter.drawLine(QPointF(w, v), QPointF(w - length, v + 2));
        lev += step;
    }
}
