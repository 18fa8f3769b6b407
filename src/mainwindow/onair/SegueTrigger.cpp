/*
 * Combines position tests, smoothed meter levels and a stall watch into one per-tick answer on
 * whether to segue. segueDue feeds the level averages first, then lets any single test set the
 * result. Averages and sampling mark persist between calls; secondsUntilDue keeps no state.
 */
#include "mainwindow/onair/SegueTrigger.h"

#include <algorithm>
#include <cmath>

namespace onair {

bool SegueTrigger::fadingOrQuiet(const Levels& l) {
    const double d = l.longer - l.medium;
    const double drop = l.longer - l.fast;
    if (d > 7) return true;
    if (d > 4 && drop > 21) return true;
    // A slow decline counts if the fast average has dropped much further: averages of 100, 98 and
    // 85 give d 2, drop 15 and ratio 7.5.
    if (d > 1 && drop / d > 6) return true;  // d > 1: the ratio is always defined
    return l.fast < 60;
}

// One level sample every three ticks; true when the early segue of an auto-trimmed ending
// is due.
bool SegueTrigger::sampleLevel(const SegueReading& r, std::int64_t now, SegueSources& sources) {
    // A mark more than three ticks ahead means the tick count went back, so sampling resumes at
    // once.
    if (now < nextSampleTicks_ && nextSampleTicks_ - now <= kSampleTicks) return false;
    nextSampleTicks_ = now + kSampleTicks;
    const auto [left, right] = sources.meter();
    const double level = static_cast<double>((left + right) / 2);
    if (r.channel != levelChannel_) {  // a new deck starts a new history
        levelChannel_ = r.channel;
        // Starting from zero reads as quiet: at a steady level of 200 the fast average needs 11
        // samples to reach 60.
        levels_ = Levels{};
    }
    levels_.slow = (399 * levels_.slow + level) / 400;
    levels_.longer = (199 * levels_.longer + level) / 200;
    levels_.medium = (99 * levels_.medium + level) / 100;
    levels_.fast = (29 * levels_.fast + level) / 30;
    sources.showLevels(static_cast<int>(levels_.slow), static_cast<int>(levels_.longer),
                       static_cast<int>(levels_.medium), static_cast<int>(levels_.fast));
    return fadingOrQuiet(levels_) && r.autoTrim && r.position + kLookAhead >= r.segueTime;
}

double SegueTrigger::secondsUntilDue(const SegueReading& r) {
    double left = -1;
    if (r.currentPlaying) {
        // With auto-trim the segue point only arms the level test, so just the duration gives a
        // predictable moment.
        const double end = r.autoTrim ? r.duration : std::min(r.duration, r.segueTime);
        left = end - kLookAhead - r.position;
    } else if (r.nextPlaying) {
        left = r.nextSegueTime - kLookAhead - r.nextPosition;
    }
    // The position runs at the deck's rate; a deck that stands still has no moment ahead.
    if (!(r.rate > 0) || !std::isfinite(left / r.rate)) return -1;
    return left / r.rate;
}

bool SegueTrigger::segueDue(const SegueReading& r, std::int64_t now, SegueSources& sources) {
    // Runs even when no deck plays, which keeps the averages and their display moving.
    bool due = sampleLevel(r, now, sources);
    if (r.currentPlaying) {
        if (r.position + kLookAhead >= r.duration) due = true;
        if (!r.autoTrim && r.position + kLookAhead >= r.segueTime) due = true;
        StallInputs facts = sources.stallFacts();
        facts.position = r.position;
        facts.duration = r.duration;
        facts.segueTime = r.segueTime;
        const StallWatch::Verdict verdict = stall_.pass(facts, now);
        if (verdict.report) sources.reportStall(facts);
        if (verdict.segue) due = true;
    } else if (r.nextPlaying && r.nextPosition + kLookAhead >= r.nextSegueTime) {
        due = true;
    }
    return due;
}

}  // namespace onair
