#pragma once
// Interrupting the track on air for the rows an event inserted, and resuming it after them:
// the track is put back right after the inserted rows (its row marked "rules" = "ignore"),
// its stored cue-in moved to 10 seconds before the point it had reached, and the playlist
// segues to the first inserted row. Every cue of the track, a re-cue included, starts it
// there; once it is cued again it gets a 2-second fade-in. Once it plays and the fade-in is
// over, its cue-in, the deck's cue mark, its play count (the one it had at the
// interruption) and the fade-in are put back. Tracks with less than 10 minutes left are not
// interrupted. Every other end (the row removed, a new interrupt, quitting) puts the cue-in
// and the fade-in back and stops the watch. The quit's save sets the watch aside (the cue-in
// and the fade-in put back, so that the save keeps the track's own); a quit refused takes it
// up again where it was.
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
    // Ends the watch now, putting back the cue-in and the fade-in.
    void finish();
    // The watch held, with the cue-in and the fade-in put back, until takeUp() gives them
    // the interruption's values again and the watch goes on; nothing while it is idle.
    void setAside();
    void takeUp();

  private:
    enum class Step { Idle, WaitCued, WaitPlaying };
    bool resumeRowPresent();
    void resumed();

    EventPlayout& playout_;
    ResumeDecks& decks_;
    QTimer timer_;
    Step step_ = Step::Idle;
    std::int64_t record_ = 0;
    QString resumeStart_;  // the track's stored cue-in before the interruption
    double resumeCueMark_ = 0;
    QString playCount_;
    double lastFadeIn_ = 0;
    bool fadeInChanged_ = false;
    bool cueinChanged_ = false;
    bool aside_ = false;
    QString movedCuein_;  // the cue-in the interruption gave the track, while set aside
};

}  // namespace events
