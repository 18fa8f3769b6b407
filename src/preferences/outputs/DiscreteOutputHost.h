#pragma once
// What the discrete-output switch changes outside the preferences window: the main window's
// mode flag, the decks' players and roles, the mixer's advance and pre-listen buttons, and
// the re-cue of the next track. The main window's implementation is FormDiscreteOutput;
// tests pass a double.
#include <QString>

class DiscreteOutputHost {
  public:
    enum class Deck { None = -1, Left = 0, Right = 1 };

    virtual ~DiscreteOutputHost() = default;

    // form1.discreteoutput.
    virtual bool discreteOutput() = 0;
    virtual void setDiscreteOutput(bool on) = 0;
    // When both decks hold the same player index: the left deck takes 1, the right deck 2.
    virtual void separateSharedPlayers() = 0;
    // The playlist and preview outputs name the same device and channel pair.
    virtual bool bothDecksShareOutput() = 0;
    // The splash window is showing (the program is still opening).
    virtual bool splashShowing() = 0;
    // A plain modal message; returns once the operator has closed it.
    virtual void warn(const QString& message) = 0;

    // The mixer's advance button: its icon drawn for the discrete layout or not, and its
    // state reset (value off) with the given flip.
    virtual void setAdvanceIconFlipped(bool flipped) = 0;
    virtual void resetAdvance(bool flipped) = 0;
    virtual bool leftDeckIsNext() = 0;

    // The deck the mixer pre-listens (the right one first when both buttons are on).
    virtual Deck prelistenedDeck() = 0;
    // Ends the pre-listening of a deck as its pre-listen button would.
    virtual void endPrelisten(Deck deck) = 0;
    virtual void showPrelistenButtons(bool shown) = 0;

    // The right deck holds the song on air and plays it.
    virtual bool rightDeckOnAir() = 0;
    // Left deck current, right deck next.
    virtual void resetDeckRoles() = 0;
    // Tells each deck's player its output again (both on the playlist output when the mode
    // is off).
    virtual void rerouteDecks() = 0;
    // form1.cueNext(true).
    virtual void cueNextAgain() = 0;
};
