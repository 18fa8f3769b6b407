#include "mainwindow/decks/FormDeckKeys.h"

#include <QGuiApplication>
#include <QLineEdit>

#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "platform/system/HeldKeys.h"

FormDeckKeys::FormDeckKeys(form1& window) : w_(window) { Seam<DeckKeyWindow>::install(this); }

FormDeckKeys::~FormDeckKeys() {
    if (&Seam<DeckKeyWindow>::get() == this) Seam<DeckKeyWindow>::install(nullptr);
}

bool FormDeckKeys::keyHeld(int key) { return platform::HeldKeys::instance().isDown(key); }

Qt::KeyboardModifiers FormDeckKeys::modifiersHeld() {
    return QGuiApplication::queryKeyboardModifiers();
}

bool FormDeckKeys::keynoteShortcut(const QString&) { return false; }

void FormDeckKeys::focusPaneList(int pane) {
    cPlaylistControl* control = pane == 3 ? w_.cLibrary() : w_.cPlaylist();
    if (!control) return;
    ZuList* list = control->list();
    list->setFocus(Qt::OtherFocusReason);
    if (list->listIndex() == 0) list->listIndex(false, 1);
}

// The folder view is not built yet: its search field is never the one.
void FormDeckKeys::focusSearchField() {
    if (cPlaylistControl* library = w_.cLibrary())
        library->header()->search()->setFocus(Qt::TabFocusReason);
}

// The pad under a key typed with the grave accent key held (letter case ignored).
void FormDeckKeys::playHotKeyPad(const QString& key) {
    FormSoundEffects* pads = FormSoundEffects::of(w_);
    if (!pads) return;
    if (const std::int64_t record = pads->hotkeyRecord(key)) pads->play(record);
}

void FormDeckKeys::previewToggle() {
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) preview->deck().previewToggle();
}

void FormDeckKeys::playPauseBreak(Controler* deck, bool /*withBreakEffect*/) {
    Controler* target = deck ? deck : w_.DeckCurrent;
    if (!target) return;
    if (target->playbutt->value())
        target->pause_click();
    else
        target->play_click();
}

void FormDeckKeys::segueNow() {
    w_.setSegFlag = true;
    w_.segway_click();
}

void FormDeckKeys::segueClicked() { w_.segway_clicked(); }

void FormDeckKeys::slamToNext() {
    if (w_.mixerWin) w_.mixerWin->autoslamtoggle_click();
    w_.nextsong(true);
}

void FormDeckKeys::removeSelectionFromLibrary() { w_.delsong_click(0, w_.multiSelectList); }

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
