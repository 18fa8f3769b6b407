#pragma once
// What a deck needs of the main window: which deck is which, the per-player speed factors,
// automatic mode, the cueing of the idle deck, and the parts of the window that show a
// deck's transport. The main window installs its implementation with
// Seam<DeckWindow>::install; until then the default below keeps the speed factors itself,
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
    virtual Controler* ControllerLeft() { return nullptr; }
    virtual Controler* ControllerRight() { return nullptr; }
    virtual Controler* DeckNext() { return nullptr; }

    // form1.outpitch(index): the speed factor of a player index, 1.0 = normal speed.
    virtual double outpitch(std::int64_t index) { return pitch_.at(checked(index)); }
    virtual void setOutpitch(std::int64_t index, double factor) {
        pitch_.at(checked(index)) = factor;
    }

    // Automatic mode (form1.AutoSegIsOn) and its end trim in seconds (form1.autotrim).
    virtual bool AutoSegIsOn() { return false; }
    virtual double autotrim() { return 0; }

    // form1.cueNextIsDirty: the idle deck does not yet hold the row to be cued next (the
    // question may start that cueing).
    virtual bool cueNextIsDirty() { return false; }
    // form1.cueNextPostAction: actions the cueing runs once the idle deck holds its row.
    virtual bool hasCueNextPostAction(const QString& /*action*/) { return false; }
    virtual void insertCueNextPostAction(const QString& /*action*/) {}
    virtual void removeCueNextPostAction(const QString& /*action*/) {}

    // The current deck's transport as the compact deck strip and the Playback menu show it:
    // the play icon and "Play" while stopped, the pause icon and "Pause" while playing.
    virtual void showCurrentDeckTransport(bool /*playing*/) {}
    // A deck started: cue volume and crossfader, the deck's level knob, the playlist's
    // started flag and play button, the automatic gain mode, the deck's album art.
    virtual void deckStarted(Controler& /*deck*/) {}

    // The period or comma key is held down (a keyboard jog goes on while it is).
    virtual bool jogKeyHeld() { return false; }

  private:
    static std::size_t checked(std::int64_t index) {
        return index >= 0 && index < 11 ? static_cast<std::size_t>(index) : 0;
    }
    std::array<double, 11> pitch_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};
