#pragma once
// The watchdogs of the main loop over what plays: the stream reconnect watchdog (a live
// stream on air that stops advancing is covered by the idle deck and reopened with growing
// pauses, then given up with a segue), the stuck-start watchdog (a track that does not get
// going within 10 s of its start is nudged three times, then skipped; one that stands because
// its output ended is left alone), and the buffering wait
// of a transition that starts a stream that has not played yet (looks once a second, reopens
// at fixed points, gives up after 46 looks or Cancel; Cancel while nobody can hear the stream
// calls the transition off). The pause of a reopening is a state of
// its machine that the next call ends, never a wait inside the call: the main loop and its
// fades run on while a stream reconnects. While nothing takes the stream's sound (the sound
// server is gone or held up) neither judges it: a stream that stands then is not one that
// failed, and opening it again would only start it unheard, or wait on the server.
#include <QString>
#include <cstdint>
#include <utility>

namespace onair {

// ---- Stream reconnect ----

class StreamDecks {
  public:
    virtual ~StreamDecks() = default;
    virtual bool currentIsStream() = 0;
    // Nothing takes the stream's sound (the sound server is gone or answers nothing): its
    // position says nothing of the stream then.
    virtual bool cannotBeHeard() = 0;
    // The stream title update, paced by its own mark.
    virtual void updateStreamMetadata() = 0;
    virtual double position() = 0;  // movieticks
    virtual void setPosition(double seconds) = 0;
    virtual bool currentPlayButtonOn() = 0;
    virtual QString currentTitle() = 0;
    // The crossfader to the stream's side (true) or to the idle deck's side.
    virtual void crossfaderTo(bool streamSide) = 0;
    virtual void playIdleDeck() = 0;
    virtual void cueIdleDeck() = 0;
    // The stream deck back to its cue state and its player's stream closed.
    virtual void closeStream() = 0;
    // The deck's record opened again on its player and played from its cue point.
    virtual void reopenStream() = 0;
    // What is on air: the playing deck's player index and its record. A reopening is made
    // only while the deck it closed is still the one on air with the same stream.
    virtual std::pair<std::int64_t, std::int64_t> onAir() = 0;
    virtual void report(const QString& line) = 0;
    virtual void segue() = 0;
};

class StreamReconnect {
  public:
    static constexpr std::int64_t kBase = 480;
    static constexpr std::int64_t kReopenPause = 180;
    static constexpr double kProgress = 6.0;
    static constexpr int kGiveUpAt = 10;

    // One check; returns the ticks until the next one.
    std::int64_t check(StreamDecks& decks);

    int connectTries() const { return tries_; }
    bool reopening() const { return reopenPending_; }

  private:
    std::int64_t next() const { return kBase + increase_; }
    void reset();

    std::int64_t increase_ = 60;
    double tracker_ = 0;
    int tries_ = 0;
    bool reopenPending_ = false;
    std::pair<std::int64_t, std::int64_t> closed_{-1, 0};  // the deck and stream closed
};

// ---- Stuck start ----

class StuckStartDeck {
  public:
    virtual ~StuckStartDeck() = default;
    virtual bool currentIsStream() = 0;
    // A looping player, a player still loading a deck without length, a player of another
    // application, a player whose output has ended or stands still (the deck stands because
    // nothing takes its sound, and plays on from there): none of them is judged. The restart
    // is for a deck that does not move while its output takes sound.
    virtual bool cannotBeJudged() = 0;
    virtual double position() = 0;    // movieticks
    virtual double startPoint() = 0;  // cueinticks
    virtual bool playButtonOn() = 0;
    virtual void reroute() = 0;  // SetOutput("outPlay" or "outCue")
    virtual void reapplyPitch() = 0;
    virtual void rereadPosition() = 0;
    virtual void play() = 0;
    virtual void reapplyCrossfader() = 0;
    virtual void segue() = 0;
};

class StuckStart {
  public:
    static constexpr std::int64_t kPeriod = 180;
    static constexpr double kStartWindow = 10;

    void check(bool autoSegue, StuckStartDeck& deck);
    int connectTries() const { return tries_; }

  private:
    double tracker_ = 0;
    int tries_ = 0;
};

// ---- Buffering wait of a transition ----

class BufferingDeck {
  public:
    virtual ~BufferingDeck() = default;
    virtual std::int64_t cuedRecord() = 0;  // CuedRecord(1)
    virtual double position() = 0;          // of the stream deck's player
    // Nothing takes the stream's sound (the sound server is gone or answers nothing).
    virtual bool cannotBeHeard() = 0;
    virtual void closeStream() = 0;   // cued back, stream closed
    virtual void reopenStream() = 0;  // opened again and played from its cue point
    virtual bool cancelPressed() = 0;
    // The sound server is known to have taken sound after Cancel was pressed (it answered a
    // question asked since, or nothing watches it). A stall that began just before the press
    // is told only some 0.75 s on, and the stream's position runs on meanwhile.
    virtual bool heardSinceCancel() = 0;
    // The sound server takes sound now (asked, and waited for a moment at most): a stall
    // that began within the last second is not yet known to cannotBeHeard, and the stream's
    // position runs on through it.
    virtual bool serverTakesSound() = 0;
    // The wait ends: the sheet hidden (cancelled: the transition no longer waits), the timer
    // off and the transition's mark cleared.
    virtual void endWait(bool cancelSheet) = 0;
    // The transition is called off, not forced through (Cancel while nothing can hear the
    // stream, a changed cued row, a stop by the operator). The stream deck is cued back with its
    // row still next, what is on air stays, the sheet is hidden, the timer off and the transition's
    // mark cleared; a later transition waits for the stream's buffer again.
    virtual void callOff() = 0;
    virtual void nextsong() = 0;
};

class BufferingWait {
  public:
    static constexpr double kBuffered = 1.0;
    static constexpr int kGiveUp = 45;
    static constexpr int kReopenLooks = 3;  // the looks a reopening waits before it opens

    // One firing of the one-second timer.
    void look(BufferingDeck& deck);
    // The transition is called off from outside the wait (the operator stopped the playlist
    // or a deck): the wait ends through the deck's callOff and a later one starts afresh,
    // with no count, no row and no reopening left over from this one.
    void callOff(BufferingDeck& deck);
    int failCount() const { return failCount_; }

  private:
    static bool reopensAt(int count) {
        return count == 7 || count == 16 || count == 27 || count == 40;
    }

    int failCount_ = 0;
    std::int64_t lastRec_ = 0;
    int reopenIn_ = 0;  // looks until the closed stream is opened again
};

}  // namespace onair
