#pragma once
// A deck as the track transition sees it: what it holds, where it plays (its player index),
// its transport lamps and the few displays the transition refreshes. The window adapts its
// two deck controls to this; the tests use a simulated deck.
#include <QString>
#include <cstdint>

class TransitionDeck {
  public:
    // What moves from the started deck into the left deck in assembly-line mode.
    struct Content {
        std::int64_t dbRecord = 0;
        // The track plays on without its record, which left the library.
        bool recordLeftLibrary = false;
        double LengthSegueTimeOverride = 0;
        double CueMark = 0;
        double MemMark = 0;
        double Length = 0;
        double FinePitch = 0;
        bool pitchLock = false;
        double LoopIn = 0;
        double LoopOut = 0;  // a position in the track; 0 = no loop end
        QString loopCaption;
        bool loopValue = false;
    };
    // The lit state of the transport buttons.
    struct Lamps {
        bool cue = false;
        bool play = false;
        bool pause = false;
    };

    virtual ~TransitionDeck() = default;

    virtual std::int64_t dbRecord() const = 0;
    virtual void setDbRecord(std::int64_t record) = 0;
    virtual std::int64_t channel() const = 0;
    virtual void setChannel(std::int64_t index) = 0;
    virtual double cueMark() const = 0;
    virtual void setCueMark(double seconds) = 0;
    virtual double length() const = 0;
    // Where its track's sound ends when the file was cut short (its data ends more than a
    // second before the length it states, and the track ends with it); 0 for a whole file.
    virtual double soundEndWhenCut() const = 0;
    // The segue point in seconds (the override when one is set).
    virtual double lengthSegueTime() const = 0;
    // 0 clears the override; any other value, negative included, is the segue point.
    virtual void setLengthSegueTimeOverride(double seconds) = 0;
    virtual bool playing() const = 0;
    virtual void setPlaying(bool on) = 0;

    virtual Content content() const = 0;
    virtual void setContent(const Content& content) = 0;
    // The loop button back to "Loop", off.
    virtual void resetLoopButton() = 0;

    virtual Lamps lamps() const = 0;
    virtual void setLamps(const Lamps& lamps) = 0;

    // play_click: plays from the cue mark.
    virtual void play() = 0;
    // cuebutt_click: pauses at once at the cue mark.
    virtual void cueToMark() = 0;
    // curpos_click: the position displays follow the player.
    virtual void showPosition() = 0;

    // Emptied: length and cue mark 0, the position displays following (curpos_click), loop
    // points 0.
    virtual void empty() = 0;
    // The pitch knob shows the rate of its player (pitchBar_click).
    virtual void showPlayerRate() = 0;
    // The pitch knobs and readout show the rate of its player index, the fine knob centred
    // (pitchBar_click, pitchFineBar_Click).
    virtual void showPitch() = 0;
    // The clock drawn once more although its whole second has not changed.
    virtual void redrawClock() = 0;
    virtual void updateTrackDisplay() = 0;
    virtual void redrawWaves() = 0;
    virtual void takeFocus() = 0;
    virtual void setCentisecondClock(bool on) = 0;
    // The deck's own lines for a break notice (title and album empty, artist the notice, in
    // red; the BPM label emptied).
    virtual void showBreakNotice(const QString& notice) = 0;
};
