#pragma once
// Interrupting the track on air for the rows an event inserted, and resuming it after them:
// the track is put back right after the inserted rows (its row marked "rules" = "ignore",
// with the point to resume from in its own meta, never in the library record), the
// playlist segues to the first inserted row, and when the track is cued again it starts 10
// seconds before the point it had reached with a 2-second fade-in. Once it plays, its play
// count is the one it had at the interruption and the fade-in is back. Tracks with less
// than 10 minutes left are not interrupted. Every other end (the row removed, a new
// interrupt, quitting) restores the fade-in and stops the watch.
#include <QTimer>
#include <cstdint>

#include "events/EventPorts.h"

namespace events {

inline constexpr double kMinimumSecondsLeft = 600.0;
inline constexpr double kResumeLeadSeconds = 10.0;
inline constexpr double kResumeFadeInTicks = 120.0;

class InterruptResume {
  public:
    InterruptResume(EventPlayout& playout, ResumeDecks& decks);

    // Interrupts the playing track after the rows marked "resumeAfter" that follow it;
    // false (nothing changed) when the track is too near its end or not a library track.
    bool interrupt();
    // One step of the watch (the timer's action; tests call it directly).
    void step();
    bool watching() const { return step_ != Step::Idle; }
    // Ends the watch now, putting back the fade-in.
    void finish();

  private:
    enum class Step { Idle, WaitCued, WaitPlaying };
    bool resumeRowPresent();

    EventPlayout& playout_;
    ResumeDecks& decks_;
    QTimer timer_;
    Step step_ = Step::Idle;
    std::int64_t record_ = 0;
    double resumeAt_ = 0;
    QString playCount_;
    double lastFadeIn_ = 0;
    bool fadeInChanged_ = false;
};

}  // namespace events
