#include "mainwindow/onair/MainLoop.h"

#include <algorithm>
#include <cmath>

#include "core/CatchAll.h"

namespace onair {
namespace {

// Clears a flag when the scope ends, also when the call in it throws.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

void MainLoop::tick(std::int64_t now) {
    if (f_.mainLoopInProgress || host_.quitting()) return;
    f_.mainLoopInProgress = true;
    const Outcome outcome = catchAll(
        "form1.mainloop", [&] { return runJobs(now); }, Outcome::Failed);
    if (outcome != Outcome::Completed) {
        if (outcome == Outcome::Failed) f_.mainLoopInProgress = false;
        return;
    }
    // Cleared before the MIDI step, so that a command it runs can run ticks of its own.
    f_.mainLoopInProgress = false;
    if (processingMIDI_) return;
    processingMIDI_ = true;
    ClearOnExit reset{processingMIDI_};
    catchAll("form1.mainloop", [&] { host_.midiInput(); });
}

void MainLoop::dueTick(std::int64_t now) {
    atDueMoment_ = true;
    ClearOnExit reset{atDueMoment_};
    tick(now);
}

MainLoop::Outcome MainLoop::runJobs(std::int64_t now) {
    host_.showDelayCheck();
    const int pan = f_.splitMixPreviewMode ? 128 : 0;
    host_.settleRoles();
    host_.stepFades(now, pan);
    if (f_.playlistStarted) {
        if (segueStep(now)) return Outcome::Segued;
        host_.perTickDisplay();
    }
    host_.ambientAdvance();
    pacedJobs(now);
    return Outcome::Completed;
}

bool MainLoop::segueStep(std::int64_t now) {
    const SegueReading reading = host_.readDecks();
    f_.movieticks = reading.position;
    // A start that gave no sound is passed over, the segue below coming at once as at its end;
    // a track cut short that has played out is told, also with automatic mode off (the deck
    // then stops at its end).
    const SoundlessStart::Verdict soundless = soundless_.pass(reading);
    if (soundless.passOver) host_.passOverSoundlessStart(reading);
    if (cutShort_.due(reading) && !soundless.soundless)
        host_.segueSources().reportCutShort(reading);
    if (!f_.AutoSegIsOn) return false;
    if (!trigger_.segueDue(reading, now, host_.segueSources())) {
        cueAheadOfPoint(reading);
        tickAtDueMoment(reading);
        return false;
    }
    // A pause's or a resume's ramp runs these ticks: the transition waits for its end, when a
    // deck paused there no longer plays to segue from. Started inside it, the transition took
    // the deck from under the ramp, which then paused the track just started.
    if (f_.pauseRamp != 0) return false;
    if (f_.cueNextStep == 12) f_.cueNextBypassFadeDelay = true;
    // In this order: the cleanliness test is never made while a transition runs.
    if (f_.nextSongInProgress || cueHoldsSegue() || f_.mainloopSegueInProgress) return false;
    f_.mainloopSegueInProgress = true;
    ClearOnExit done{f_.mainloopSegueInProgress};
    // Ticks that the transition runs from inside the segue are full ticks.
    f_.mainLoopInProgress = false;
    host_.segway_click();
    return true;
}

// An event that puts a new track next shortly before the segue point starts a cue that the
// cue timer would take several of its periods to finish; near the point its steps run on
// the ticks instead, so the idle deck is cued by the time the segue is due. Only a cue
// already under way is pushed, and never during a transition.
void MainLoop::cueAheadOfPoint(const SegueReading& reading) {
    if (f_.cueNextStep == 0 || f_.nextSongInProgress || f_.mainloopSegueInProgress) return;
    const double seconds = SegueTrigger::secondsUntilDue(reading);
    if (seconds > 0 && seconds <= kCueAheadSeconds) host_.hurryCue();
}

// A due segue whose idle deck is still being cued goes ahead as soon as the cue ends: the
// cue's steps run at once, and while the player loads its file the tick looks again every
// few milliseconds rather than a tick's period later.
bool MainLoop::cueHoldsSegue() {
    if (!host_.cueNextIsDirty()) return false;
    if (f_.mainloopSegueInProgress) return true;
    host_.hurryCue();
    if (!host_.cueNextIsDirty()) return false;
    if (f_.cueNextStep == 3) host_.tickIn(kCueLookMs);
    return true;
}

// The segue point passes between two ticks, and the next tick would find it up to a period
// late: a tick runs at the moment the position will reach it. The position moves a device
// block at a time and may not show that moment yet when it comes: that tick then looks again
// every millisecond until it does, for a tick's period at most (a device that stopped moves
// no position: the ticks carry on at their own pace).
void MainLoop::tickAtDueMoment(const SegueReading& reading) {
    const double seconds = SegueTrigger::secondsUntilDue(reading);
    if (!(seconds > 0) || seconds * 1000 >= kPeriodMs) return;
    if (atDueMoment_) {
        if (++dueLooks_ <= kPeriodMs) host_.tickIn(1);
        return;
    }
    dueLooks_ = 0;
    // Never before the moment, bar the rounding of the reading.
    const int ms = static_cast<int>(std::ceil(seconds * 1000 - 1e-6));
    host_.tickIn(std::max(1, ms));
}

void MainLoop::pacedJobs(std::int64_t now) {
    if (fiveSeconds_.due(now, 300)) host_.fiveSecondJob();
    if (twentyFiveSeconds_.due(now, 1500)) host_.twentyFiveSecondJob();
    if (oneSecond_.due(now, 60)) host_.oneSecondJobs();
    if (halfSecond_.due(now, 30)) host_.halfSecondJobs();
    if (twelfthSecond_.due(now, 5)) host_.twelfthSecondJobs();
    host_.everyTickJobs();
    if (now != lastDisplayTick_) {
        lastDisplayTick_ = now;
        host_.displayRefresh();
    }
    if (host_.autoGainRuns() && autoGain_.due(now, 1)) host_.autoGainProcess();
    if (now > streamWatchMark_ || streamWatchMark_ - now > 100000) {
        streamWatchMark_ = now + host_.streamWatchdog();
    }
    if (f_.AutoSegIsOn && (now > stuckStartMark_ || stuckStartMark_ - now > 180)) {
        stuckStartMark_ = now + 180;
        host_.stuckStartWatchdog();
    }
}

}  // namespace onair
