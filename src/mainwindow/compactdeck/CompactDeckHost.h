#pragma once
// What the compact deck reaches of the main window: the focus code and the selection it sets
// on gaining the focus, the window's click and transport commands its controls forward to,
// the clock's readings of the deck on air, the playing track's tips, and the seek of its
// position knob. The main window gives its implementation; tests give a double.
#include <QString>

#include "mainwindow/compactdeck/CompactClock.h"

class CompactDeckHost {
  public:
    virtual ~CompactDeckHost() = default;

    // form1.ksel: 3 while the compact deck holds the keyboard focus.
    virtual int focusCode() = 0;
    virtual void setFocusCode(int code) = 0;
    // The playing record becomes the selection, with no multiple selection; the window's
    // buttons then follow (form1.refreshButtons).
    virtual void selectPlayingRecord() = 0;
    virtual void refreshButtons() = 0;

    // form1.DeckMiniMouseClick, with whether the press is a contextual click and when it was
    // made (clickticks).
    virtual void DeckMiniMouseClick(bool contextual, double clickTicks) = 0;
    // The transport of the deck on air.
    virtual void PlayPauseBreak() = 0;
    virtual void playcurend_click() = 0;
    virtual void fastforward_click() = 0;
    virtual void rewind_click() = 0;

    // The clock's readings of the deck on air and the window (position, segue point,
    // intro end, play start, trim, ending type).
    virtual compactclock::Inputs clockInputs() = 0;
    // The tag tips of the playing record, or empty while track tips are off.
    virtual QString playingTips() = 0;

    // The position knob: the segue point of the deck on air (0 without a record), where its
    // elapsed time counts from, and the move of its player to `seconds`, left at rest there
    // when `paused`, else playing on at the deck's rate.
    virtual double segueTime() = 0;
    virtual double playStart() = 0;
    virtual void setPlayStart(double seconds) = 0;
    virtual void seekOnAir(double seconds, bool paused) = 0;
};
