#pragma once
// The main window's side of the discrete-output switch: its mode flag, the decks, the
// mixer's advance and pre-listen buttons, and the re-cue. The decks' players are told their
// outputs through the outputs' own rerouting.
#include "preferences/outputs/DiscreteOutputHost.h"

class form1;
class OutputRoutingHost;

class FormDiscreteOutput final : public DiscreteOutputHost {
  public:
    FormDiscreteOutput(form1& window, OutputRoutingHost& outputs);

    bool discreteOutput() override;
    void setDiscreteOutput(bool on) override;
    void separateSharedPlayers() override;
    bool bothDecksShareOutput() override;
    bool splashShowing() override;
    void warn(const QString& message) override;
    void setAdvanceIconFlipped(bool flipped) override;
    void resetAdvance(bool flipped) override;
    bool leftDeckIsNext() override;
    Deck prelistenedDeck() override;
    void endPrelisten(Deck deck) override;
    void showPrelistenButtons(bool shown) override;
    bool rightDeckOnAir() override;
    void resetDeckRoles() override;
    void rerouteDecks() override;
    void cueNextAgain() override;

  private:
    form1& w_;
    OutputRoutingHost& outputs_;
};
