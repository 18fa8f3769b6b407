#pragma once
// The sound-effects window of the main window. Made once as a child of the window by
// `attach` during the opening, which makes the pads window (hidden) at once; while it lives it
// serves the window its main window (the hot-key dictionary, the panes, the keyboard), plays
// the pads on player index 6, answers Playback > Sound Effects and the Hot Keys button with
// the window's toggle, and stores the volume and frame when the program quits.
//
// Entry points for the other sides of the main window: `play(record)` (the hot-key road) and
// `checkPadEnded()` (the main loop's once-a-second check). Main thread.
#include <QObject>
#include <memory>

#include "media/pads/PadPlayer.h"
#include "media/pads/SoundEffectsHost.h"

class form1;
class SoundEffects;

class FormSoundEffects final : public QObject, public SoundEffectsHost {
    Q_OBJECT

  public:
    static FormSoundEffects& attach(form1& window);
    static FormSoundEffects* of(const form1& window);
    ~FormSoundEffects() override;

    SoundEffects& pads() { return *pads_; }
    void play(Index record);
    void checkPadEnded();
    // After the category editor's or the track editor's save: the pads read again while
    // the window is shown.
    void refreshIfShown();
    // The record of a typed hot key (letter case ignored); 0 when none.
    Index hotkeyRecord(const QString& key);
    // A record taken out of the library leaves the pads' record list.
    void forgetRecord(Index record);

    // SoundEffectsHost
    QList<QPair<QString, Index>> hotkeys() override;
    void setHotkey(const QString& key, Index record) override;
    void removeHotkey(const QString& key) override;
    QString currentView() override;
    void displaysongs(bool refresh) override;
    void redrawTrackLists(bool library, bool playlist) override;
    void setCurrentSelectedRecord(Index record) override;
    std::vector<Index> selectedTrackRecords() override;
    void focusMainWindow() override;
    bool shiftHeld() override;
    bool replaceModifierHeld() override;
    bool hotKeyModifierHeld() override;

  private:
    explicit FormSoundEffects(form1& window);
    void registerCommands();

    form1& w_;
    EnginePadPlayer player_;
    std::unique_ptr<SoundEffects> pads_;
};
