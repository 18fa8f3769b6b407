// The scrub steps of a strip's tick. Scrub only records a target and raises a flag; the tick
// then steers the player's rate: a playing deck's rate follows the distance to the target
// and glides back to its pitch, a paused deck is run to the target and parked there, muted.
// While the rate is off normal, the deck's output and cue volumes follow it down.
#include <algorithm>
#include <cmath>

#include "decks/PlaybackState.h"
#include "media/levelstrip/WaveViewer.h"
#include "playback/MyPlayer.h"

namespace {

// A scroll step counts as recent this long, microseconds.
constexpr double kRecentUs = 100000;
// The ramp's step once no scroll steps come.
constexpr double kBaseStep = 0.1;
// The ramped rate snaps to its target within this.
constexpr double kSnap = 0.02;
constexpr double kMostRate = 100;
// Near the start a playing deck's player is told to play again.
constexpr double kStartGuard = 0.1;
// A paused deck's target stays this far before the end.
constexpr double kEndGuard = 0.1;
constexpr double kArrival = 0.001;
constexpr double kParkRate = 0.0005;
constexpr double kLeastSeekRate = 0.05;
// A pitch-locked standing player jumps instead of crawling below this rate.
constexpr double kJumpBelow = 0.45;

double deadZone(MyPlayer* slot) { return slot && slot->isPitchLocked() ? 0.4 : 0.1; }

}  // namespace

void WaveViewer::Scrub(double delta) {
    // An unlinked strip only keeps the target: there is no player to drive.
    if (!deck_ || !player_) {
        MouseWheelTimestamp = nowMicroseconds();
        MouseWheelPosition = std::max(0.0, MouseWheelPosition + delta);
        return;
    }
    const bool playing = deck_->playing();
    // A new episode starts from where the player is now.
    if (!(playing ? returnToNorm : returnToPause))
        MouseWheelPosition = player_->GetPosition() * 1000.0;
    MouseWheelTimestamp = nowMicroseconds();
    MouseWheelPosition = std::max(0.0, MouseWheelPosition + delta);
    if (player_->isLooping()) {
        const double loopStart = player_->GetSelectionStart() * 1000.0;
        if (loopStart > MouseWheelPosition) MouseWheelPosition = loopStart;
    }
    if (playing)
        returnToNorm = true;
    else
        returnToPause = true;
}

void WaveViewer::ScrollWheelStart() {
    scrollGenstureInProgress = true;
    scrollGestureStarted = true;
}

void WaveViewer::ScrollWheelEnd() { scrollGenstureInProgress = false; }

void WaveViewer::applyScrubVolumes(double rate) {
    PlaybackState& s = host_->state();
    const std::size_t ch = std::size_t(channel);
    if (ch >= s.outvol.size()) return;
    const double f = std::min(255.0, 255.0 * std::fabs(rate)) / 255.0;
    const double limit = double(s.masterLimit) / s.mastervol;
    s.outvol[ch] =
        int(std::trunc(s.autoGainLev[std::size_t(side())] * s.outvolset[ch] / limit * f));
    s.cuevol[ch] = int(std::trunc(double(s.mastercuevol) * s.outvolset[ch] / 256.0 * f));
    host_->panClick();
}

bool WaveViewer::rampPlayingDeck() {
    PlaybackState& s = host_->state();
    if (!deck_->playing()) {
        returnToNorm = false;
        return false;
    }
    s.AutoGainMode = false;
    const std::size_t ch = std::size_t(channel);
    const double norm = ch < s.outpitch.size() ? s.outpitch[ch] : 1.0;
    double step = kBaseStep;
    double target = norm;
    if (scrollGenstureInProgress || nowMicroseconds() - MouseWheelTimestamp < kRecentUs) {
        const double pos = player_->GetPosition();
        const double d = MouseWheelPosition / 1000.0 - pos;
        target = norm + d * std::log(1.0 + 1000.0 * std::fabs(d));
        step = std::log(1.0 + std::fabs(target));
        if (pos < kStartGuard) player_->Play();
    }
    // After a trackpad gesture the deck is never slowed below its pitch; reverse stays.
    if (scrollGestureStarted && !scrollGenstureInProgress && target > 0 && target < norm) {
        target = norm;
        step = kBaseStep;
    }
    target = std::clamp(target, -kMostRate, kMostRate);
    if (mpr == 0) mpr = player_->GetRate();
    bool complete = false;
    if (target > mpr) {
        mpr += step;
        if (mpr >= target - kSnap) mpr = target;
    } else if (target < mpr) {
        mpr -= step;
        if (mpr <= target + kSnap) mpr = target;
    } else if (std::fabs(mpr - norm) <= kSnap) {
        mpr = norm;
        scrollGestureStarted = false;
        returnToNorm = false;
        s.AutoGainMode = s.autoGainOn;
        complete = true;
    }
    const double threshold = deadZone(host_->slotPlayer(channel));
    const bool clear = startedToReverseUpdate ? (mpr < -0.01 || mpr > threshold)
                                              : (mpr > 0.01 || mpr < -threshold);
    if (clear) {
        player_->SetRate(mpr);
        startedToReverseUpdate = mpr < 0;
        applyScrubVolumes(mpr);
    }
    // A deck pitched below normal would stay at that fraction of its level: the ended scrub
    // hands the level back to the deck's fader, as a released drag does.
    if (complete) host_->reapplyOutLevel(side() == 0);
    if (!returnToNorm) mpr = 0;
    return true;
}

bool WaveViewer::seekPausedDeck() {
    PlaybackState& s = host_->state();
    s.AutoGainMode = false;
    if (deck_->playing()) {
        returnToPause = false;
        return false;
    }
    bool started = false;
    if (!player_->isPlaying()) {
        player_->Play();
        started = true;
    }
    double target = MouseWheelPosition / 1000.0;
    const double limit = player_->GetDuration() - kEndGuard;
    if (limit < target) {
        target = limit;
        MouseWheelPosition = limit * 1000.0;
    }
    const double pos = player_->GetPosition();
    if (target - kArrival <= pos && pos <= target + kArrival) {
        if (!started) {
            if (player_->GetRate() < 0)
                player_->SetRate(-kParkRate);
            else if (target > 0.1)
                player_->SetRate(kParkRate);
        }
        returnToPause = false;
        const std::size_t ch = std::size_t(channel);
        if (ch < s.outvol.size()) {
            s.outvol[ch] = 0;
            s.cuevol[ch] = 0;
        }
        host_->panClick();
    } else if (player_->GetRate() == 0 && nowMicroseconds() - MouseWheelTimestamp > kRecentUs) {
        returnToPause = false;
    } else {
        const double d = target - pos;
        double r = std::clamp(d * std::log(1000.0 * std::fabs(d)), -kMostRate, kMostRate);
        if (r > -kLeastSeekRate && r < 0)
            r = -kLeastSeekRate;
        else if (r >= 0 && r < kLeastSeekRate)
            r = kLeastSeekRate;
        MyPlayer* slot = host_->slotPlayer(channel);
        if (!(slot && slot->isPitchLocked()) || std::fabs(r) > kJumpBelow ||
            player_->GetRate() != 0)
            player_->SetRate(r);
        else
            player_->SetPosition(pos + (target - pos) / 2);
        applyScrubVolumes(r);
    }
    deck_->setCueMark(pos);
    return true;
}
