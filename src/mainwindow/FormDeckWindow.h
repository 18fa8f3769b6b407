#pragma once
// The main window as its decks see it (Seam<DeckWindow>): the decks and their roles from
// form1's members, installed for as long as the window lives. The decks' per-tick work of
// the main loop lives here too.
#include <cstdint>

#include "decks/DeckWindow.h"

class form1;

class FormDeckWindow final : public DeckWindow {
  public:
    explicit FormDeckWindow(form1& window);
    ~FormDeckWindow() override;

    Controler* ControllerLeft() override;
    Controler* ControllerRight() override;
    Controler* DeckNext() override;
    // The window's cueing: whether the idle deck still waits for its row, and the queue of
    // actions run once it holds it.
    bool cueNextIsDirty() override;
    bool hasCueNextPostAction(const QString& action) override;
    void insertCueNextPostAction(const QString& action) override;
    void removeCueNextPostAction(const QString& action) override;

    // Creates the right deck (player index 1), then the left deck (4), hidden in the
    // window's design frame, and gives them their roles when none are set (the left deck on
    // air, the right one next).
    void makeDecks();
    // One main-loop pass for the decks: both clocks, and the position waveforms whenever
    // more than 5 ticks have passed since they last moved; nothing before the player host
    // exists.
    void tick();

  private:
    form1& window_;
    std::int64_t lastPositionTicks_ = 0;
};
