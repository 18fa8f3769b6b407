#pragma once
// The main loop's tick: the frame that runs the playback jobs in their order, every 35 ms
// from the window's timer and from inside long operations. One tick runs at a time: a call
// while a tick runs, or once the program quits, returns at once. Jobs that need not run on
// every tick are paced by marks against the tick clock, never by counting calls. A segue
// started by the tick ends the tick; a failing job ends it through the one failure path
// ("form1.mainloop" reported, the in-progress mark cleared).
#include <cstdint>

#include "mainwindow/onair/CutShortNotice.h"
#include "mainwindow/onair/SegueTrigger.h"
#include "mainwindow/onair/SoundlessStart.h"

namespace onair {

// A job with a period of n ticks is due when more than n ticks passed since its mark, or
// when the clock is before the mark (the clock restarted); the mark moves before it runs.
struct PacedMark {
    std::int64_t mark = 0;
    bool due(std::int64_t now, std::int64_t period) {
        if (now > mark + period || now < mark) {
            mark = now;
            return true;
        }
        return false;
    }
};

// The window's flags that the tick reads and writes.
struct MainLoopFlags {
    bool& mainLoopInProgress;
    bool& mainloopSegueInProgress;
    bool& nextSongInProgress;
    bool& playlistStarted;
    bool& AutoSegIsOn;
    bool& splitMixPreviewMode;
    double& movieticks;
    int& cueNextStep;
    bool& cueNextBypassFadeDelay;
    std::int64_t& pauseRamp;  // the player index a pause's or a resume's ramp drives, or 0
};

// The window's jobs as the tick calls them.
class MainLoopHost {
  public:
    virtual ~MainLoopHost() = default;
    virtual bool quitting() = 0;
    // The shared wait sheet shows itself once its delay has passed.
    virtual void showDelayCheck() = 0;
    // Unset deck roles: the left deck on air, the right one next.
    virtual void settleRoles() = 0;
    virtual void stepFades(std::int64_t now, int pan) = 0;
    // The decks and their players on this tick.
    virtual SegueReading readDecks() = 0;
    virtual SegueSources& segueSources() = 0;
    // The track on air gave no sound from where it started (SoundlessStart): it is told as
    // a row whose open failed is, and the play its transition logged and counted is taken
    // back.
    virtual void passOverSoundlessStart(const SegueReading& reading) = 0;
    virtual bool cueNextIsDirty() = 0;
    // Runs the steps of the idle deck's cue under way back to back, as far as they go
    // without waiting (the step machine's hurry).
    virtual void hurryCue() = 0;
    virtual void segway_click() = 0;
    // Runs one tick `ms` milliseconds from now, on a precise single-shot timer (a later call
    // moves it).
    virtual void tickIn(int ms) = 0;

    virtual void perTickDisplay() = 0;
    virtual void ambientAdvance() = 0;
    virtual void fiveSecondJob() = 0;
    virtual void twentyFiveSecondJob() = 0;
    virtual void oneSecondJobs() = 0;
    virtual void halfSecondJobs() = 0;
    virtual void twelfthSecondJobs() = 0;
    // Deck clocks, preview timers, helper sockets.
    virtual void everyTickJobs() = 0;
    // Scrollers, wave views, meters.
    virtual void displayRefresh() = 0;
    virtual bool autoGainRuns() = 0;
    virtual void autoGainProcess() = 0;
    // The stream reconnect watchdog; returns the ticks until its next check.
    virtual std::int64_t streamWatchdog() = 0;
    virtual void stuckStartWatchdog() = 0;
    virtual void midiInput() = 0;
};

// The tick's jobs without a window, for a tick driven on its own: each keeps its place and
// does nothing (no automatic gain; the stream watchdog looks again in 540 ticks). The main
// window's host does every job itself. The tick's own reading of the window (quitting, the
// fades, the decks, the segue) has no neutral answer and stays to be given.
class MainLoopHostDefaults : public MainLoopHost {
  public:
    void showDelayCheck() override {}
    void passOverSoundlessStart(const SegueReading&) override {}
    void settleRoles() override {}
    void tickIn(int) override {}
    void perTickDisplay() override {}
    void ambientAdvance() override {}
    void fiveSecondJob() override {}
    void twentyFiveSecondJob() override {}
    void oneSecondJobs() override {}
    void halfSecondJobs() override {}
    void twelfthSecondJobs() override {}
    void everyTickJobs() override {}
    void displayRefresh() override {}
    bool autoGainRuns() override { return false; }
    void autoGainProcess() override {}
    std::int64_t streamWatchdog() override { return 540; }
    void stuckStartWatchdog() override {}
    void midiInput() override {}
};

class MainLoop {
  public:
    static constexpr int kPeriodMs = 35;  // the window's tick timer
    // A cue under way this close before the segue point is hurried, so that a track an
    // event put next just before the point is cued by then (seconds).
    static constexpr double kCueAheadSeconds = 1.0;
    // While a due segue waits for the idle deck's load, the tick looks again this often.
    static constexpr int kCueLookMs = 5;

    MainLoop(MainLoopFlags flags, MainLoopHost& host) : f_(flags), host_(host) {}

    // One tick at tick `now`.
    void tick(std::int64_t now);
    // The tick asked for by `tickIn`, at the moment the segue point was to be reached.
    void dueTick(std::int64_t now);

    SegueTrigger& trigger() { return trigger_; }

  private:
    enum class Outcome { Failed, Completed, Segued };
    Outcome runJobs(std::int64_t now);
    // True when a segue was started (the tick ends).
    bool segueStep(std::int64_t now);
    void tickAtDueMoment(const SegueReading& reading);
    // Hurries a cue under way when the segue point is near.
    void cueAheadOfPoint(const SegueReading& reading);
    // Whether the idle deck is not cued at a due segue, after hurrying its cue.
    bool cueHoldsSegue();
    void pacedJobs(std::int64_t now);

    MainLoopFlags f_;
    MainLoopHost& host_;
    SegueTrigger trigger_;
    CutShortNotice cutShort_;
    SoundlessStart soundless_;
    bool processingMIDI_ = false;
    bool atDueMoment_ = false;  // the tick runs at the moment asked for
    int dueLooks_ = 0;          // millisecond looks since that moment
    PacedMark fiveSeconds_, twentyFiveSeconds_, oneSecond_, halfSecond_, twelfthSecond_;
    PacedMark autoGain_;
    std::int64_t stuckStartMark_ = 0;
    std::int64_t lastDisplayTick_ = -1;
    std::int64_t streamWatchMark_ = 0;
};

}  // namespace onair
