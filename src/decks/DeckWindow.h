#pragma once
// What a deck needs of the main window: which deck is which, the per-player speed factors,
// automatic mode, the cueing of the idle deck, and the parts of the window that show a
// deck's transport. The main window installs its implementation with
// Seam<DeckWindow>::install; until then DeckWindowDefaults keeps the speed factors itself,
// knows no decks and shows nothing.
#include <QString>
#include <array>
#include <cstdint>

#include "platform/Seam.h"

class Controler;

class DeckWindow {
  public:
    virtual ~DeckWindow() = default;

    // form1.ControllerLeft, form1.ControllerRight, form1.DeckNext (null while none).
    virtual Controler* ControllerLeft() = 0;
    virtual Controler* ControllerRight() = 0;
    virtual Controler* DeckNext() = 0;

    // form1.outpitch(index): the speed factor of a player index, 1.0 = normal speed.
    virtual double outpitch(std::int64_t index) = 0;
    virtual void setOutpitch(std::int64_t index, double factor) = 0;

    // Automatic mode (form1.AutoSegIsOn) and its end trim in seconds (form1.autotrim).
    virtual bool AutoSegIsOn() = 0;
    virtual double autotrim() = 0;

    // form1.cueNextIsDirty: the idle deck does not yet hold the row to be cued next (the
    // question may start that cueing).
    virtual bool cueNextIsDirty() = 0;
    // form1.cueNextPostAction: actions the cueing runs once the idle deck holds its row, by
    // name; one queued is dropped when a transition comes before it runs.
    virtual bool hasCueNextPostAction(const QString& action) = 0;
    virtual void insertCueNextPostAction(const QString& action) = 0;
    virtual void removeCueNextPostAction(const QString& action) = 0;

    // The current deck's transport as the compact deck strip and the Playback menu show it:
    // the play icon and "Play" while stopped, the pause icon and "Pause" while playing.
    virtual void showCurrentDeckTransport(bool playing) = 0;
    // A deck started: cue volume and crossfader, the deck's level knob, the playlist's
    // started flag and play button (unless the start only fills a stream's buffer, unheard),
    // the automatic gain mode, the deck's album art.
    virtual void deckStarted(Controler& deck, bool startsPlaylist) = 0;
    // The operator cued or paused a deck: a transition waiting for a stream's buffer is
    // called off, so that the stream does not go on air after the stop.
    virtual void deckStoppedByOperator() = 0;

    // The period or comma key is held down (a keyboard jog goes on while it is).
    virtual bool jogKeyHeld() = 0;
};

// No main window (tests and tools that build none, and the time before the main window
// installs its own): the speed factors are kept here (all normal speed at first), there are
// no decks, automatic mode is off, nothing waits for the cueing and nothing is shown.
class DeckWindowDefaults : public DeckWindow {
  public:
    Controler* ControllerLeft() override { return nullptr; }
    Controler* ControllerRight() override { return nullptr; }
    Controler* DeckNext() override { return nullptr; }
    double outpitch(std::int64_t index) override { return pitch_.at(checked(index)); }
    void setOutpitch(std::int64_t index, double factor) override {
        pitch_.at(checked(index)) = factor;
    }
    bool AutoSegIsOn() override { return false; }
    double autotrim() override { return 0; }
    bool cueNextIsDirty() override { return false; }
    bool hasCueNextPostAction(const QString& /*action*/) override { return false; }
    void insertCueNextPostAction(const QString& /*action*/) override {}
    void removeCueNextPostAction(const QString& /*action*/) override {}
    void showCurrentDeckTransport(bool /*playing*/) override {}
    void deckStarted(Controler& /*deck*/, bool /*startsPlaylist*/) override {}
    void deckStoppedByOperator() override {}
    bool jogKeyHeld() override { return false; }

  private:
    static std::size_t checked(std::int64_t index) {
        return index >= 0 && index < 11 ? static_cast<std::size_t>(index) : 0;
    }
    std::array<double, 11> pitch_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
template <>
struct SeamDefault<DeckWindow> {
    using type = DeckWindowDefaults;
};
