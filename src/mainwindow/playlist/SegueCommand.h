#pragma once
// The segue-now command and the operator's debounced Segue. Every segue source ends in
// segway_click: a mixer advance past 250 on the crossfader, a segue queued for the cueing
// while the idle deck is not ready (dropped if another transition happens first), a start
// of a stopped playlist, or the transition, followed by the seg-and-set offer of the
// outgoing track's position as its new segue time. segway_clicked drops a press within 30
// ticks of the last segue, with the input waiting behind it, and empties the queued actions
// before it segues. A segue that nothing could hear (the sound output stands still or ended)
// waits until it can, and is then given as it would have been.
#include <QString>
#include <cstdint>

class SeguePorts {
  public:
    virtual ~SeguePorts() = default;
    virtual double mixlevel() = 0;
    // The idle deck does not hold the next row ready (may push the cueing on).
    virtual bool cueNextIsDirty() = 0;
    // Puts an action in front of the queue the cueing works off oldest first.
    virtual void queueAction(const QString& action) = 0;
    virtual void clearQueuedActions() = 0;
    virtual int segueCount() = 0;
    virtual bool playlistStarted() = 0;
    virtual void nextsong(bool mixerAdvance) = 0;
    virtual void playstart_click() = 0;
    // Every pending user event is discarded (the clicks and keys behind a refused press).
    virtual void flushEvents() = 0;
    virtual std::int64_t ticks() = 0;
    virtual std::int64_t currentPlayingRecord() = 0;
    virtual double movieticks() = 0;
    // Asks whether `position` becomes the record's segue time, and stores it if so.
    virtual void offerSegueTime(std::int64_t record, double position) = 0;
    // Nothing could hear the next track (the sound output stands still or ended): the segue
    // is kept until it can, then given again (true).
    virtual bool segueWaitsForSound() = 0;
};

// The window's values the command reads and writes.
struct SegueFlags {
    bool& setSegFlag;
    std::int64_t& segueClickedTicks;
};

class SegueCommand {
  public:
    static constexpr double kMixerAdvanceAbove = 250.0;
    static constexpr std::int64_t kRepeatTicks = 30;

    SegueCommand(SegueFlags flags, SeguePorts& ports) : f_(flags), p_(ports) {}

    void segway_click();
    void segway_clicked();

    // The queued segue's text for a segue count.
    static QString queuedText(int segueCount);
    // The seg-and-set question: title, the stored and the new segue time.
    static QString promptText(const QString& titleAndArtist, const QString& storedTime,
                              double position);

  private:
    void segueNow();

    SegueFlags f_;
    SeguePorts& p_;
    // A transition or start begun here has not returned yet.
    bool segInProgress_ = false;
};
