#pragma once
// What a level strip reaches beyond itself: the deck it is linked to (WaveViewerDeck) and
// the main window with its mixer (WaveViewerHost). The main window hands its host to both
// strips after making the mixer; a strip without a host draws nothing and scrubs nothing.
// Tests pass doubles. Main thread only.
#include <cstdint>

class MyPlayer;
class QMimeData;
struct PlaybackState;

// The deck a strip follows and scrubs.
class WaveViewerDeck {
  public:
    virtual ~WaveViewerDeck() = default;
    // The deck's own playing state (not the player's).
    virtual bool playing() = 0;
    // The deck's player index (its slot in the player host).
    virtual std::int64_t channel() = 0;
    virtual bool isLeftController() = 0;
    // The deck's cue point, in seconds.
    virtual void setCueMark(double seconds) = 0;
    // The keyboard focus to the deck's track box.
    virtual void focusSelectionBox() = 0;
    // A drop on the strip: the deck builds its drop entry from the drag data as its own drop
    // handler does, keeps it in place of any pending one and processes it at once.
    virtual void dropNow(const QMimeData& data) = 0;
};

class WaveViewerHost {
  public:
    virtual ~WaveViewerHost() = default;
    // The main window's mix state: levels, pitch and automatic gain, read and written.
    virtual PlaybackState& state() = 0;
    // The mixer re-applies its crossfader, which hands the new volumes to the players.
    virtual void panClick() = 0;
    // The deck's output-level fader set to its own value with its change handling, which
    // recomputes the deck's set and applied levels.
    virtual void reapplyOutLevel(bool leftDeck) = 0;
    // The player in a slot of the player host, and its pause at a position (seconds).
    virtual MyPlayer* slotPlayer(std::int64_t channel) = 0;
    virtual void pauseAtSample(double seconds, std::int64_t channel) = 0;
    // A controller's VU meter code for a side (0 left), 0 when none is mapped, and one
    // message to the controller.
    virtual std::int64_t vuMeterCode(int side) = 0;
    virtual void sendMidiCode(std::int64_t code, std::int64_t value) = 0;
};
