// The application's handlers of the Playback menu: the mixer, the transport of the deck on
// air, and the presentation-remote key mode. They act whichever window is in front.
#include <QAction>
#include <QString>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "platform/Seam.h"

namespace AppMenuHandlers {
namespace {
MenuMainWindow& mainWindow() { return Seam<MenuMainWindow>::get(); }
}  // namespace

bool PlaybackMixer_Action() {
    mainWindow().mixer_click();
    return true;
}

bool PlaybackPause_Action() {
    mainWindow().PlayPauseBreak();
    return false;
}

bool PlaybackRew_Action() {
    mainWindow().rewind_click();
    return false;
}

bool PlaybackFF_Action() {
    mainWindow().fastforward_click();
    return false;
}

bool PlaybackEnd_Action() {
    mainWindow().playcurend_click();
    return false;
}

// The check mark is the mode; the setting keeps it for the next start.
bool PlaybackUseKeynoteShorcuts_Action(Menu& menu) {
    const QString name = QStringLiteral("PlaybackUseKeynoteShorcuts");
    const QAction* item = menu.item(name);
    menu.setChecked(name, !(item && item->isChecked()));
    const bool on = item && item->isChecked();
    encodedecode::resWrite(on ? QStringLiteral("True") : QStringLiteral("False"),
                           SettingsIds::PresentationRemoteShortcuts, {}, true);
    return true;
}

}  // namespace AppMenuHandlers
