#pragma once
// The main window's own keys: those no control took, and those a focused track list of the
// two panes leaves (it hands them here). In order:
// Tab with no list focused goes to the search field; the presentation remote's keys while
// Playback > Use Keynote Shortcuts is ticked; Escape hides the video window; with the grave
// accent key held a sound-effect pad plays; then the transport keys, with this desktop's
// Ctrl for a Mac keyboard's Command and Alt for Option:
//   Ctrl+Space        segue (unless setting 3333 is "1")
//   Ctrl+Alt+L        preview the selection; with Shift too, for the desktops whose
//                     lock-screen key Ctrl+Alt+L is (Shift is not looked at)
//   Ctrl+Alt+P, Ctrl+Alt+$   pause or resume the deck on air (Ctrl+Alt+4 is the menu's)
//   Ctrl+Alt+/ and Ctrl+Alt+Space   segue and set the segue point
//   Alt+Space         the mixer's slam switch, then the next track
// and finally the list keys (delete, add and insert, moves, focus, type-ahead, FormListKeys).
// Every key that reaches the end is used, and the input queued meanwhile is dropped; with the
// grave accent key held, a key is used only when it played a pad. Main thread.
#include <QObject>

#include "controls/ZuList.h"

class form1;

class FormWindowKeys final : public QObject {
    Q_OBJECT

  public:
    static FormWindowKeys& attach(form1& window);
    static FormWindowKeys* of(const form1& window);

    // form1.Event_KeyDown: true when the key was used.
    bool Event_KeyDown(const ZuListKey& key);
    // form1.KeynoteShortcuts: while the Playback menu's item is ticked and no modifier is
    // held, b pauses or resumes, Page Up and Left move the cue position back, Page Down and
    // Right segue, and i or F5 (or any key typed while F5 is held) stops a running playlist
    // or moves the cue position back twice.
    bool KeynoteShortcuts(const ZuListKey& key);

  private:
    explicit FormWindowKeys(form1& window);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool transportKey(const ZuListKey& key, bool command, bool option);
    void remoteStart();

    form1& w_;
    bool commandSpaceSegueOff_;
};
