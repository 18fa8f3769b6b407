#include "mainwindow/window/FormWindowKeys.h"

#include <QAction>
#include <QKeyEvent>

#include "app/menus/Menu.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_logging.h"
#include "core/encodedecode_settings.h"
#include "decks/DeckKeyWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "platform/Seam.h"
#include "platform/text/DeliveredKeyText.h"
#include "platform/text/ModifierKey.h"
#include "playback/AVEngine.h"

namespace {

bool keynoteModeOn() {
    if (!Menu::exists()) return false;
    const QAction* item = Menu::instance().item(QStringLiteral("PlaybackUseKeynoteShorcuts"));
    return item && item->isChecked();
}

DeckKeyWindow& commands() { return Seam<DeckKeyWindow>::get(); }

}  // namespace

FormWindowKeys& FormWindowKeys::attach(form1& window) {
    if (FormWindowKeys* found = of(window)) return *found;
    return *new FormWindowKeys(window);
}

FormWindowKeys* FormWindowKeys::of(const form1& window) {
    return window.findChild<FormWindowKeys*>(QString(), Qt::FindDirectChildrenOnly);
}

// Whether Ctrl+Space segues is read once, as the window opens.
FormWindowKeys::FormWindowKeys(form1& window)
    : QObject(&window),
      w_(window),
      commandSpaceSegueOff_(encodedecode::resRead(SettingsIds::CommandSpaceSegueOff) ==
                            QLatin1String("1")) {
    window.installEventFilter(this);
}

// Keys reach the window when the focused control leaves them (or nothing has the focus).
bool FormWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &w_ || event->type() != QEvent::KeyPress) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    const ZuListKey key{press->key(), press->text(), press->modifiers(), press->isAutoRepeat()};
    return catchAll(
        "form1.KeyDown", [&] { return Event_KeyDown(key); }, false);
}

bool FormWindowKeys::KeynoteShortcuts(const ZuListKey& key) {
    if (!keynoteModeOn()) return false;
    if (key.modifiers &
        (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier))
        return false;
    const bool lowerB = key.text == QLatin1String("b");
    if (lowerB) {
        commands().playPauseBreak(nullptr, false);
        return true;
    }
    switch (key.key) {
        case Qt::Key_PageUp:
        case Qt::Key_Left:
            w_.pl_rew_click();
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_Right:
            w_.segway_click();
            return true;
        case Qt::Key_I:
        case Qt::Key_F5:
            remoteStart();
            return true;
        default:
            // The remote holds F5 down as its start key: whatever is typed meanwhile starts.
            if (!commands().keyHeld(Qt::Key_F5)) return false;
            remoteStart();
            return true;
    }
}

void FormWindowKeys::remoteStart() {
    if (w_.playlistStarted) {
        w_.playstart_click();
    } else {
        w_.pl_rew_click();
        w_.pl_rew_click();
    }
}

bool FormWindowKeys::Event_KeyDown(const ZuListKey& key) {
    // A modifier pressed alone types nothing: it only qualifies the key that follows, which
    // the flush at the end must not drop.
    if (keytext::isModifierKey(key.key)) return false;
    const bool command = key.modifiers.testFlag(Qt::ControlModifier);
    const bool option = key.modifiers.testFlag(Qt::AltModifier);
    if (key.key == Qt::Key_Tab && w_.ksel == 0) commands().focusSearchField();
    if (KeynoteShortcuts(key)) return true;
    if (key.key == Qt::Key_Escape) {
        AVEngine& host = avengine::host();
        if (host.showing) host.close();  // outside the quit the host hides its window
    }
    // A held grave accent key turns the keys into the sound-effect pads' keys: used only
    // when a pad plays, and no later step runs.
    if (commands().keyHeld(Qt::Key_QuoteLeft))
        return commands().playHotKeyPad(keytext::delivered(key.key, key.text));
    if (transportKey(key, command, option)) return true;
    if (w_.playlistCommands_) w_.playlistCommands_->keys.keyDown(key, nullptr);
    // Input queued while the command ran (a held key's repeats) acts on nothing.
    encodedecode::FlushEvents();
    return true;
}

bool FormWindowKeys::transportKey(const ZuListKey& key, bool command, bool option) {
    const bool space = key.key == Qt::Key_Space;
    if (command && option && key.key == Qt::Key_L) {
        commands().previewToggle();
        return true;
    }
    if (command && !option && space) {
        if (!commandSpaceSegueOff_) commands().segueClicked();
        return true;
    }
    // The currency sign is Alt+4 in the program's key mapping, as on the decks; with Ctrl that
    // is the Video menu's Full Screen (Stretch), which the menu bar takes first, so here it is
    // typed with Shift as well (Ctrl+Alt+$).
    const bool currency = key.key == Qt::Key_4 || key.key == Qt::Key_Dollar;
    if (command && option && (key.key == Qt::Key_P || currency)) {
        commands().playPauseBreak(nullptr, false);
        return true;
    }
    if (command && option && (key.key == Qt::Key_Slash || space)) {
        commands().segueNow();
        return true;
    }
    if (option && !command && space) {
        commands().slamToNext();
        return true;
    }
    return false;
}
