#pragma once
// The main window as its compact deck sees it: form1's focus code and selection, its
// transport commands, the deck on air through the player host, the library's ending type
// and tag tips, and the track tips setting. The window makes one for its DeckMini.
#include "mainwindow/compactdeck/CompactDeckHost.h"

class form1;

class FormCompactDeckHost final : public CompactDeckHost {
  public:
    explicit FormCompactDeckHost(form1& window) : w_(window) {}

    int focusCode() override;
    void setFocusCode(int code) override;
    void selectPlayingRecord() override;
    void refreshButtons() override;
    void DeckMiniMouseClick(bool contextual, double clickTicks) override;
    void PlayPauseBreak() override;
    void playcurend_click() override;
    void fastforward_click() override;
    void rewind_click() override;
    compactclock::Inputs clockInputs() override;
    QString playingTips() override;
    double segueTime() override;
    double playStart() override;
    void setPlayStart(double seconds) override;
    void seekOnAir(double seconds, bool paused) override;

  private:
    form1& w_;
};
