#pragma once
// What a deck's keyboard commands reach outside the deck: the keyboard's state at this
// moment, and the main window's and the mixer's commands that a key typed into a deck's track
// box starts. The main window installs its implementation with Seam<DeckKeyWindow>::install;
// until then no key is held and every command does nothing.
//
// Keys are Qt::Key values. The program's one mapping of a Mac keyboard's keys applies: Command
// is Control, Option is Alt, Control is Meta. The keys that make a command act on the other
// deck are Enter (the keypad's, Qt::Key_Enter, which stands for both of a Mac keyboard's
// Enter keys) and backslash.
#include <QString>
#include <Qt>

#include "platform/Seam.h"

class Controler;

class DeckKeyWindow {
  public:
    virtual ~DeckKeyWindow() = default;

    // Whether the key is held down now, and the modifiers held now.
    virtual bool keyHeld(int key) = 0;
    virtual Qt::KeyboardModifiers modifiersHeld() = 0;

    // form1.KeynoteShortcuts for a key typed into a deck: `key` is the deck's key text (Page
    // Up and Page Down as codes 11 and 12, the arrows as 28 to 31), `withKey` the modifiers
    // that came with it. True when the key was a presentation-remote key and its command ran.
    virtual bool keynoteShortcut(const QString& key, Qt::KeyboardModifiers withKey) = 0;
    // Control+3 (pane 3) and Control+4 (pane 4): the keyboard focus to the track list of the
    // left pane or of the playlist pane; its first row is selected when none is.
    virtual void focusPaneList(int pane) = 0;
    // Tab on a deck that passes the focus on: the folder view's search field when the folder
    // view shows, else the left pane's.
    virtual void focusSearchField() = 0;
    // The sound-effect pad registered under the key text, when one is; true when it plays.
    virtual bool playHotKeyPad(const QString& key) = 0;

    // The main window's commands.
    virtual void previewToggle() = 0;
    // form1.PlayPauseBreak on the deck (null: the deck on air); `withBreakEffect` runs it
    // with the break effect whatever form1.nobreakeffect says (which is put back afterwards).
    virtual void playPauseBreak(Controler* deck, bool withBreakEffect) = 0;
    // form1.setSegFlag, then form1.segway_click.
    virtual void segueNow() = 0;
    // The operator's Segue (form1.segway_clicked), with its repeat guard.
    virtual void segueClicked() = 0;
    // The mixer's slam switch, then form1.nextsong(true).
    virtual void slamToNext() = 0;
    // form1.delsong_click(0, form1.multiSelectList).
    virtual void removeSelectionFromLibrary() = 0;

    // The mixer's commands (form1.mixerWin); `speed` is the fade step of the two fades.
    enum class MixerCommand {
        CuePreview,
        SlamFade,
        AutoCross,
        FadeCut,
        SlamToggle,
        Advance,
        FadeRight,
        FadeLeft
    };
    virtual void mixer(MixerCommand command, int speed) = 0;
};

// No main window: no key held, no command runs.
class DeckKeyWindowDefaults : public DeckKeyWindow {
  public:
    bool keyHeld(int) override { return false; }
    Qt::KeyboardModifiers modifiersHeld() override { return Qt::NoModifier; }
    bool keynoteShortcut(const QString&, Qt::KeyboardModifiers) override { return false; }
    void focusPaneList(int) override {}
    void focusSearchField() override {}
    bool playHotKeyPad(const QString&) override { return false; }
    void previewToggle() override {}
    void playPauseBreak(Controler*, bool) override {}
    void segueNow() override {}
    void segueClicked() override {}
    void slamToNext() override {}
    void removeSelectionFromLibrary() override {}
    void mixer(MixerCommand, int) override {}
};
template <>
struct SeamDefault<DeckKeyWindow> {
    using type = DeckKeyWindowDefaults;
};
