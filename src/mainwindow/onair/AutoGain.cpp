#include "mainwindow/onair/AutoGain.h"

#include <cmath>

#include "core/OutputLevel.h"
#include "mainwindow/onair/MainLoopMath.h"

namespace onair {
namespace {

double damping(double g, double s) { return std::abs(1 + (g * s / 255) / 2); }

// One pull toward `target`: up by 1/up of the distance, down by 1/down, never past it.
double pull(double g, double target, double s, double up, double down) {
    const double d = damping(g, s);
    if (g < target) {
        g += (target - g) / (up * d);
        return g > target ? target : g;
    }
    g -= (g - target) / (down * d);
    return g < target ? target : g;
}

bool onPlayer(std::int64_t channel) { return channel >= 1 && channel <= 4; }

// A silent channel takes the other's value (in this order); false when both stay silent.
bool meter(std::int64_t& left, std::int64_t& right) {
    if (left < 5) left = right;
    if (right < 5) right = left;
    return left + right > 0;
}

}  // namespace

double AutoGain::step(double g, double s, std::int64_t left, std::int64_t right) {
    if (!meter(left, right)) return g;
    const double m = std::log(1 + (double(left + right) / 2) / 255);
    const double p = std::pow(g * s / 255, 2);
    const double a = p * m;
    const double target = (a + (9.5 - a * 9.5)) - 3;
    g = pull(g, target, s, 400, 50);
    g = pull(g, target / 2, s, 200, 300);
    return g < kFloor ? kFloor : g;
}

void AutoGain::process(const std::array<AutoGainDeck, 2>& decks, AutoGainLevels lv,
                       AutoGainOutputs& out) {
    bool changed = false;
    for (int i = 0; i < 2; ++i) {
        const AutoGainDeck& deck = decks[std::size_t(i)];
        const std::int64_t ch = deck.channel;
        if (!onPlayer(ch) || !deck.playing || lv.fadenow[std::size_t(ch)] != 0 || deck.liveStream)
            continue;
        const double s = lv.outvolset[std::size_t(ch)];
        // A deck whose level fader is down plays nothing to adapt to: its meter, which reads
        // the track before the fader, would run the gain up while nobody hears it.
        if (!(s > 0)) continue;
        double& g = lv.autoGainLev[std::size_t(i)];
        std::int64_t left = deck.meterLeft, right = deck.meterRight;
        if (!meter(left, right)) continue;
        g = step(g, s, left, right);
        if (lastMixLev_[std::size_t(i)] == deck.outputKnob &&
            !(std::abs(last_[std::size_t(i)] - g) > 0.01))
            continue;
        lastMixLev_[std::size_t(i)] = deck.outputKnob;
        last_[std::size_t(i)] = g;
        out.showKnobOffset(i, truncToInt(g * s - s));
        lv.outvol[std::size_t(ch)] = outputlevel::effective(lv.outvolset[std::size_t(ch)], g,
                                                            int(lv.masterLimit), lv.mastervol);
        changed = true;
    }
    const auto held = [&](std::int64_t ch) {
        return onPlayer(ch) && lv.fadenow[std::size_t(ch)] == 3;
    };
    if (changed && !held(lv.currentChannel) && !held(lv.nextChannel)) out.applyLevels();
}

}  // namespace onair
