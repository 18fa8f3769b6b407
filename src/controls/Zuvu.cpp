/*
 * Reads a player's two levels, turns them into shown marks and draws those into a kept picture
 * that paintEvent copies to the widget. Update is the one path to a redraw: it drops calls that
 * come too early, moves the marks, and without force stops there when they match the last ones
 * recorded. Painting calls it by itself when the picture is missing or has another height.
 */
#include "controls/Zuvu.h"

#include <QPainter>
#include <chrono>

#include "controls/SkinColor.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "platform/TickClock.h"
#include "playback/AUPlayer.h"
#include "playback/AVEngine.h"
#include "playback/MyPlayer.h"

namespace {

std::int64_t steadyMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

MyPlayer* hostPlayer(std::int64_t channel) {
    return avengine::exists() ? avengine::host().player(channel) : nullptr;
}

}  // namespace

Zuvu::Zuvu(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Zuvu::showEvent(QShowEvent*) {
    if (opened_) return;
    // Set before the signal goes out, so Open is emitted once per meter, even if a handler hides
    // and shows it again.
    opened_ = true;
    catchAll("Zuvu.Open", [this] { emit Open(); });
}

void Zuvu::Update(bool force) {
    catchAll("Zuvu.Update", [&] {
        const double now = double(microseconds ? microseconds() : steadyMicroseconds());
        // A forced call is dropped here too; only a missing picture or a changed height gets past.
        // A pass at 1,000,000 microseconds holds off the others until 1,020,000.
        if (now < drawTimer_ && !p_.isNull() && p_.height() == height()) return;
        drawTimer_ = now + 20000;

        // Without a player both stay 0, so the marks move on from a silent reading and do not
        // freeze at the last one.
        std::int64_t left = 0, right = 0;
        if (MyPlayer* player = playerSource ? playerSource(channel) : hostPlayer(channel)) {
            player->GetSoundLevelMeterInfo(left, right);
            // The audio-unit engine meters one mono level: a small random difference makes
            // the two bars move as a stereo signal does.
            if (left == right && dynamic_cast<AUPlayer*>(player) != nullptr)
                vumeter::pseudoStereo(left, right, player->GetRate(), encodedecode::radman());
        }
        const vumeter::GainInputs gain =
            gainSource ? gainSource(channel, meterIndex) : vumeter::GainInputs{};
        const double f = vumeter::gainFactor(gain);
        markL = vumeter::ballistic(markL, vumeter::scaledLevel(left, f, gain.masterLimit));
        markR = vumeter::ballistic(markR, vumeter::scaledLevel(right, f, gain.masterLimit));

        if (!force && markL == mLx_ && markR == mRx_) return;
        mLx_ = markL;
        mRx_ = markR;
        if (width() < 1) return;
        redraw();
        update();
        lastDrawTime = platform::ticks();
    });
}

// Two bars of 2-pixel segments every 4 pixels, lit from the bottom up to the shown level;
// the rows between them, the gap and the rest stay transparent.
void Zuvu::redraw() {
    if (p_.isNull() || p_.size() != size()) {
        p_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        p_.fill(Qt::transparent);
    }
    QPainter g(&p_);
    g.setRenderHint(QPainter::Antialiasing, false);
    const int H = p_.height();
    // A width of 40 gives 18: the bars are 19 columns wide and start at 0 and 22, which leaves
    // columns 19 to 21 as the gap.
    const int half = static_cast<int>(p_.width() / 2.0 - 2);
    const QColor back = SkinColor::toQColor(SkinColor::GlobalBackColor());
    const double foreHue = SkinColor::hueOf(SkinColor::GlobalForeColor());
    const auto bar = [&](int left, int mark) {
        for (int y = 0; y <= H; y += 4) {
            QColor colour = back;
            if (vumeter::lit(y, H, mark)) {
                const vumeter::Hsv c = vumeter::rowColour(y, H, foreHue);
                colour = SkinColor::toQColor(SkinColor::hsv(c.hue, c.saturation, c.value));
            }
            g.fillRect(QRect(left, y, half + 1, 2), colour);
        }
    };
    bar(0, markL);
    bar(half + 4, markR);
}

void Zuvu::paintEvent(QPaintEvent*) {
    // The forced pass queues one more paint through update(); by then the height matches, so that
    // paint only copies the picture.
    if (p_.isNull() || p_.height() != height()) Update(true);
    if (!p_.isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, p_);
    }
    lastPaintTime = platform::ticks();
}
