/*
 * Carries a deck's keyboard commands to the main window, registering itself as the installed
 * DeckKeyWindow when built and withdrawing when destroyed. Calls arrive through that seam and go
 * on to the window, its panes, the mixer, the sound-effect pads or the preview deck. Held keys are
 * read from the shared HeldKeys tracker. Parts of the window that may be absent are looked up at
 * the moment of the call, and a command that finds its target missing does nothing or returns
 * false.
 */
#include "mainwindow/decks/FormDeckKeys.h"

#include <QLineEdit>
#include <QScopeGuard>

#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "mainwindow/window/FormWindowKeys.h"
#include "platform/system/HeldKeys.h"
#include "tools/folderview/folderViewControl.h"

FormDeckKeys::FormDeckKeys(form1& window) : w_(window) { Seam<DeckKeyWindow>::install(this); }

FormDeckKeys::~FormDeckKeys() {
    // Withdraws only while this object is still the installed one, so a successor installed in the
    // meantime stays in place.
    if (&Seam<DeckKeyWindow>::get() == this) Seam<DeckKeyWindow>::install(nullptr);
}

bool FormDeckKeys::keyHeld(int key) { return platform::HeldKeys::instance().isDown(key); }

Qt::KeyboardModifiers FormDeckKeys::modifiersHeld() { return platform::HeldKeys::modifiers(); }

namespace {

// A deck's key text as the window's presentation-remote keys read a key event: the remote's
// Page Up and Page Down (codes 11 and 12) and the arrows, "b", and "i"; any key typed while
// F5, the remote's start key, is held counts as F5.
ZuListKey remoteKey(const QString& text, Qt::KeyboardModifiers withKey, bool f5Held) {
    // The key code starts at 0 and the text always travels along, so a letter without a case
    // below, such as "b", arrives as code 0 with text "b".
    ZuListKey key{0, text, withKey, false};
    // F5 is tested before the text is looked at, so with F5 held even "i" comes out as F5.
    if (f5Held) {
        key.key = Qt::Key_F5;
        return key;
    }
    // Empty text is switched on as 0, which avoids reading a first character that does not exist.
    switch (text.isEmpty() ? 0 : text.at(0).unicode()) {
        case 11:
            key.key = Qt::Key_PageUp;
            break;
        case 12:
            key.key = Qt::Key_PageDown;
            break;
        case 28:
            key.key = Qt::Key_Left;
            break;
        case 29:
            key.key = Qt::Key_Right;
            break;
        case 'i':
        case 'I':
            key.key = Qt::Key_I;
            break;
        default:
            break;
    }
    return key;
}

}  // namespace

bool FormDeckKeys::keynoteShortcut(const QString& key, Qt::KeyboardModifiers withKey) {
    FormWindowKeys* window = FormWindowKeys::of(w_);
    return window && window->KeynoteShortcuts(remoteKey(key, withKey, keyHeld(Qt::Key_F5)));
}

void FormDeckKeys::focusPaneList(int pane) {
    // Pane 3 is the library; any other number means the playlist.
    cPlaylistControl* control = pane == 3 ? w_.cLibrary() : w_.cPlaylist();
    if (!control) return;
    ZuList* list = control->list();
    list->setFocus(Qt::OtherFocusReason);
    // A list at index 0 is moved to row 1, while an index already set is kept.
    if (list->listIndex() == 0) list->listIndex(false, 1);
}

void FormDeckKeys::focusSearchField() {
    // The folder view takes the focus only when it exists and is also the current view; otherwise
    // the library's search field gets it.
    if (w_.folderView &&
        w_.currentView.compare(QLatin1String("folders"), Qt::CaseInsensitive) == 0) {
        w_.folderView->header()->search()->setFocus(Qt::TabFocusReason);
        return;
    }
    if (cPlaylistControl* library = w_.cLibrary())
        library->header()->search()->setFocus(Qt::TabFocusReason);
}

// The pad under a key typed with the grave accent key held (letter case ignored).
bool FormDeckKeys::playHotKeyPad(const QString& key) {
    FormSoundEffects* pads = FormSoundEffects::of(w_);
    if (!pads) return false;
    const std::int64_t record = pads->hotkeyRecord(key);
    // Record 0 means no pad answers to this key; false tells the caller that nothing was played.
    if (!record) return false;
    pads->play(record);
    return true;
}

void FormDeckKeys::previewToggle() {
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) preview->deck().previewToggle();
}

void FormDeckKeys::playPauseBreak(Controler* deck, bool withBreakEffect) {
    if (!withBreakEffect) {
        w_.PlayPauseBreak(deck, false);
        return;
    }
    // The setting is put back however the pause or resume ends.
    const bool setting = w_.nobreakeffect;
    // The guard is set up before the setting changes, so an early exit by exception restores it
    // too.
    const auto restore = qScopeGuard([&] { w_.nobreakeffect = setting; });
    w_.nobreakeffect = false;
    w_.PlayPauseBreak(deck, false);
}

void FormDeckKeys::segueNow() {
    // The flag is raised first so that it is already set when segway_click runs.
    w_.setSegFlag = true;
    w_.segway_click();
}

void FormDeckKeys::segueClicked() { w_.segway_clicked(); }

void FormDeckKeys::slamToNext() {
    form1* w = &w_;
    // The closure holds the window pointer by value because it may run after this function has
    // returned, and it looks up the mixer only when it runs.
    const auto slam = [w] {
        if (w->mixerWin) w->mixerWin->autoslamtoggle_click();
        w->nextsong(true);
    };
    // Nothing could hear the next track: the slam waits for the sound output, as a Segue does.
    if (w->playlistCommands_ &&
        w->playlistCommands_->waitsForSound(TR::TRSegueWaitsForSound(), slam))
        return;
    // Reached when there is no playlist command object or it did not take the slam over, so the
    // slam happens once, either here or later.
    slam();
}

void FormDeckKeys::removeSelectionFromLibrary() { w_.delsong_click(0, w_.multiSelectList); }

// Without a mixer window the command is dropped. The speed matters only to FadeRight and FadeLeft.
void FormDeckKeys::mixer(MixerCommand command, int speed) {
    Mixer* m = w_.mixerWin;
    if (!m) return;
    switch (command) {
        case MixerCommand::CuePreview:
            m->mixPreview_click(1, true);
            break;
        case MixerCommand::SlamFade:
            m->autoslamfade_click();
            break;
        case MixerCommand::AutoCross:
            m->autocross_click();
            break;
        case MixerCommand::FadeCut:
            m->autofadecut_click();
            break;
        case MixerCommand::SlamToggle:
            m->autoslamtoggle_click();
            break;
        case MixerCommand::Advance:
            m->Advance_Click();
            break;
        case MixerCommand::FadeRight:
            m->autofadeRight_click(speed);
            break;
        case MixerCommand::FadeLeft:
            m->autofadeLeft_click(speed);
            break;
    }
}
