/*
 * Joins the pads window to form1 in both directions. Calls from the rest of the program go down
 * into pads_, while the questions the pads ask come back through the SoundEffectsHost overrides,
 * which read or change form1 directly and keep no copy of their own. The constructor takes the
 * library from zuDbMod::zuData(), so that object has to exist before the first attach. Playing,
 * checking, toggling and closing the pads run inside catchAll, under the name an error is reported
 * with.
 */
#include "mainwindow/media/FormSoundEffects.h"

#include <QCoreApplication>
#include <QPointer>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "library/zuDbMod.h"
#include "mainwindow/buttons/ButtonStates.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/SelectedRecords.h"
#include "media/pads/SoundEffects.h"
#include "platform/system/HeldKeys.h"

FormSoundEffects& FormSoundEffects::attach(form1& window) {
    // A second call gets the existing object back, so the menu handler and the button are
    // connected once per window. The new object belongs to the window as its QObject parent;
    // callers must not delete it.
    FormSoundEffects* found = of(window);
    return found ? *found : *new FormSoundEffects(window);
}

FormSoundEffects* FormSoundEffects::of(const form1& window) {
    return window.findChild<FormSoundEffects*>(QString(), Qt::FindDirectChildrenOnly);
}

// The pads window is made with the library, before the library is loaded; the pop-up and
// the pads are read again every time it is shown.
FormSoundEffects::FormSoundEffects(form1& window) : QObject(&window), w_(window) {
    // player_ is declared before pads_ in the class, so it is built before the pads receive it and
    // destroyed after them. Keep that order.
    pads_ = std::make_unique<SoundEffects>(*this, player_, zuDbMod::zuData(), &w_);
    registerCommands();
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { catchAll("SoundEffects.Close", [&] { pads_->closeForQuit(); }); });
}

// Defined here because the header only forward-declares SoundEffects, and unique_ptr needs the
// complete type to delete it.
FormSoundEffects::~FormSoundEffects() = default;

// Playback > Sound Effects answers from every window of the program: an application
// command, which does nothing once this main window is gone.
void FormSoundEffects::registerCommands() {
    // The destructor does not take the handler back, so it may be called after this object is
    // gone. The QPointer is null by then, where a captured `this` would dangle.
    const QPointer<FormSoundEffects> self(this);
    Menu::instance().commands().addApplicationHandler(
        QStringLiteral("PlaybackSoundEffects"), [self] {
            if (!self) return false;
            catchAll("App.PlaybackSoundEffects", [&] { self->pads_->ViewToggle(); });
            return true;
        });
    if (ZuButtonMod::ZuButton* button = w_.hotkeysbutt())
        connect(button, &ZuButtonMod::ZuButton::MouseUp, this,
                [this] { catchAll("form1.hotkeysbutt.MouseUp", [&] { pads_->ViewToggle(); }); });
}

void FormSoundEffects::play(Index record) {
    catchAll("SoundEffects.play", [&] { pads_->play(record); });
}

void FormSoundEffects::checkPadEnded() {
    catchAll("SoundEffects.play", [&] { pads_->checkPadEnded(); });
}

void FormSoundEffects::refreshIfShown() {
    if (pads_->isVisible()) pads_->RefreshList();
}

FormSoundEffects::Index FormSoundEffects::hotkeyRecord(const QString& key) {
    // An empty key ends here, so it can't match an entry whose text is empty. Otherwise the first
    // entry equal as a whole wins: with ("F1", 42) in the list, "f1" gives 42 and "f" gives 0.
    if (key.isEmpty()) return 0;
    for (const auto& [text, record] : w_.hotkeys())
        if (text.compare(key, Qt::CaseInsensitive) == 0) return record;
    return 0;
}

void FormSoundEffects::forgetRecord(Index record) { pads_->listRecords.remove(record); }

QList<QPair<QString, FormSoundEffects::Index>> FormSoundEffects::hotkeys() { return w_.hotkeys(); }

void FormSoundEffects::setHotkey(const QString& key, Index record) { w_.addHotkey(key, record); }

void FormSoundEffects::removeHotkey(const QString& key) { w_.removeHotkey(key); }

QString FormSoundEffects::currentView() { return w_.currentView; }

void FormSoundEffects::displaysongs(bool refresh) { w_.displaysongs(refresh); }

void FormSoundEffects::redrawTrackLists(bool library, bool playlist) {
    // A pane that was not asked for becomes null and is skipped below: (true, false) walks
    // {cLibrary(), nullptr}.
    for (cPlaylistControl* pane :
         {library ? w_.cLibrary() : nullptr, playlist ? w_.cPlaylist() : nullptr}) {
        if (pane && pane->list()) pane->list()->Draw(nullptr);
    }
}

void FormSoundEffects::setCurrentSelectedRecord(Index record) {
    // Stored first, because refreshButtons is given only the window and has to find the new record
    // there.
    w_.currentSelectedRecord = record;
    buttonstates::refreshButtons(w_);
}

std::vector<FormSoundEffects::Index> FormSoundEffects::selectedTrackRecords() {
    return selectedRecords(w_.multiSelectList);
}

void FormSoundEffects::focusMainWindow() {
    w_.activateWindow();
    w_.setFocus(Qt::OtherFocusReason);
}

bool FormSoundEffects::shiftHeld() { return platform::HeldKeys::shiftKey(); }

bool FormSoundEffects::replaceModifierHeld() {
    return platform::HeldKeys::optionKey() || platform::HeldKeys::controlKey();
}

bool FormSoundEffects::hotKeyModifierHeld() {
    // Qt has no modifier flag for the backquote key, so it is looked up by key code among the held
    // keys.
    return platform::HeldKeys::instance().isDown(Qt::Key_QuoteLeft);
}
