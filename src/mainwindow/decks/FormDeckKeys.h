#pragma once
// The main window as a deck's keyboard commands reach it (Seam<DeckKeyWindow>): the keys held
// as the application follows them, the panes' focus, the sound-effect pads, the window's
// transport commands and the mixer's fades. Installed for as long as it lives.
#include "decks/DeckKeyWindow.h"

class form1;

class FormDeckKeys final : public DeckKeyWindow {
  public:
    explicit FormDeckKeys(form1& window);
    ~FormDeckKeys() override;

    bool keyHeld(int key) override;
    Qt::KeyboardModifiers modifiersHeld() override;
    // The window's presentation-remote keys (Playback > Use Keynote Shortcuts).
    bool keynoteShortcut(const QString& key, Qt::KeyboardModifiers withKey) override;
    void focusPaneList(int pane) override;
    void focusSearchField() override;
    bool playHotKeyPad(const QString& key) override;
    void previewToggle() override;
    // form1.PlayPauseBreak: the deck pauses when it plays and plays when it does not, in a
    // short ramp or with the break effect.
    void playPauseBreak(Controler* deck, bool withBreakEffect) override;
    void segueNow() override;
    void segueClicked() override;
    void slamToNext() override;
    void removeSelectionFromLibrary() override;
    void mixer(MixerCommand command, int speed) override;

  private:
    form1& w_;
};
