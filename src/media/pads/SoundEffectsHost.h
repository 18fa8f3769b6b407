#pragma once
// What the sound-effect pads reach of the main window. The main
// window's door installs the program's forms (the hot-key dictionary of form1, its panes and
// the keyboard state); tests hand the window a double.
// Main thread only.
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <vector>

class SoundEffectsHost {
  public:
    using Index = std::int64_t;
    virtual ~SoundEffectsHost() = default;

    // form1.hotkeys: key text -> record, in the dictionary's order.
    virtual QList<QPair<QString, Index>> hotkeys() = 0;
    // Maps the key (letter case ignored) to the record, replacing its earlier record.
    virtual void setHotkey(const QString& key, Index record) = 0;
    virtual void removeHotkey(const QString& key) = 0;

    // form1.currentView ("library", "category", ..., in the letter case its caller used).
    virtual QString currentView() = 0;
    // form1.displaysongs: the library pane refilled.
    virtual void displaysongs(bool refresh) = 0;
    // The library pane's and the playlist pane's track lists redrawn.
    virtual void redrawTrackLists(bool library, bool playlist) = 0;
    // form1.currentSelectedRecord set, then form1.refreshButtons.
    virtual void setCurrentSelectedRecord(Index record) = 0;
    // The selected track rows (record numbers above 0) of form1.multiSelectList.
    virtual std::vector<Index> selectedTrackRecords() = 0;
    // The main window takes the keyboard focus.
    virtual void focusMainWindow() = 0;

    // The keyboard at this moment: Shift; Option (Alt) or Control (Meta); the pads' hot-key
    // modifier, the grave accent key.
    virtual bool shiftHeld() = 0;
    virtual bool replaceModifierHeld() = 0;
    virtual bool hotKeyModifierHeld() = 0;
};
