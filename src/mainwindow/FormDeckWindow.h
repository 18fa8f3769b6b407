#pragma once
// The main window as its decks see it (Seam<DeckWindow>): the decks and their roles, the
// speed factors, automatic mode, the cueing, the transport shown for the deck on air and what
// a deck's start sets in the window, from form1's members; installed for as long as the
// window lives, with the window's side of the decks' keys, loads and panes. The decks'
// per-tick work of the main loop lives here too.
#include <cstdint>

#include "decks/DeckWindow.h"
#include "mainwindow/decks/FormDeckKeys.h"
#include "mainwindow/decks/FormDeckLoads.h"
#include "mainwindow/decks/FormDeckPanes.h"

class form1;

class FormDeckWindow final : public DeckWindow {
  public:
    explicit FormDeckWindow(form1& window);
    ~FormDeckWindow() override;

    Controler* ControllerLeft() override;
    Controler* ControllerRight() override;
    Controler* DeckNext() override;
    // form1.outpitch for the players 1 to 4; any other index reads normal speed and keeps
    // nothing.
    double outpitch(std::int64_t index) override;
    void setOutpitch(std::int64_t index, double factor) override;
    bool AutoSegIsOn() override;
    double autotrim() override;
    // The window's cueing: whether the idle deck still waits for its row, and the queue of
    // actions run once it holds it.
    bool cueNextIsDirty() override;
    bool hasCueNextPostAction(const QString& action) override;
    void insertCueNextPostAction(const QString& action) override;
    void removeCueNextPostAction(const QString& action) override;
    // The keyboard's state as the application follows it (platform::HeldKeys).
    bool jogKeyHeld() override;
    // The Playback menu's Play/Pause item and the compact deck's play/pause icon follow the
    // deck on air.
    void showCurrentDeckTransport(bool playing) override;
    // The cue level and crossfader with the cue output on, the deck's level knob in the
    // mixer, the playlist's started flag and play button, the automatic gain mode and the
    // deck's album art.
    void deckStarted(Controler& deck, bool startsPlaylist) override;
    void deckStoppedByOperator() override;

    // Creates the right deck (player index 1), then the left deck (4), hidden in the
    // window's design frame, each at normal speed, and gives them their roles when none are
    // set (the left deck on air, the right one next).
    void makeDecks();
    // One main-loop pass for the decks: both clocks, and the position waveforms whenever
    // more than 5 ticks have passed since they last moved; nothing before the player host
    // exists.
    void tick();

  private:
    form1& window_;
    std::int64_t lastPositionTicks_ = 0;
    FormDeckKeys keys_{window_};
    FormDeckLoads loads_{window_};
    FormDeckPanes panes_{window_};
};
