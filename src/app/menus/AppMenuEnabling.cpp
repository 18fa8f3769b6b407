#include "app/menus/AppMenuEnabling.h"

#include <QAction>
#include <QWidget>
#include <initializer_list>

#include "app/menus/AppMenuHandlers.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuMainWindow.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"

namespace AppMenuEnabling {
namespace {

// An item is enabled only where a handler answers it: one whose command has no entry point
// in the program stays disabled rather than doing nothing.
void enable(Menu& menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const QString itemName = QString::fromUtf8(name);
        if (QAction* action = menu.item(itemName))
            if (menu.commands().hasHandler(itemName)) action->setEnabled(true);
    }
}

void enableSaveLibrary(Menu& menu) {
    QAction* save = menu.item(QStringLiteral("FileSaveLibrary"));
    if (save && zuDbMod::hasZuData())
        save->setEnabled(zuDbMod::zuData().libraryChanged() &&
                         menu.commands().hasHandler(QStringLiteral("FileSaveLibrary")));
}

// The text follows the window's state, never its own caption.
void retitleFullScreen(Menu& menu, MenuMainWindow& window) {
    QAction* fullScreen = menu.item(QStringLiteral("AppleFullScreen"));
    if (!fullScreen) return;
    enable(menu, {"AppleFullScreen"});
    const QWidget* w = window.window();
    fullScreen->setText(w && w->isFullScreen() ? TR::TRExitFullScreen() : TR::TRFullScreen());
}

void enableTransport(Menu& menu, MenuMainWindow& window) {
    const bool started = window.playlistStarted();
    // The row count is read afresh for each item, and only while the playlist is stopped.
    const auto rowsLeft = [&window] { return window.playlistCueCount() > 0; };
    if (started || rowsLeft()) enable(menu, {"PlaylistSegueAdvance"});
    if (started) enable(menu, {"PlaylistStopPlaylist"});
    if (!started && rowsLeft()) enable(menu, {"PlaylistStartPlaylist"});
    if (started || rowsLeft()) enable(menu, {"PlaylistStartStop"});
}

}  // namespace

void EnableMenuItems(Menu& menu) {
    catchAll("App.EnableMenuItems", [&menu] {
        if (encodedecode::quitnow()) return;
        MenuMainWindow& window = Seam<MenuMainWindow>::get();
        enable(menu, {"AppleAboutKelvara"});
        enableSaveLibrary(menu);
        retitleFullScreen(menu, window);
        enableTransport(menu, window);
        enable(menu,
               {"PlaybackEnd", "PlaybackFF", "PlaybackPause", "PlaybackRew", "PlaybackVolumeDown",
                "PlaybackVolumeUp", "PlaybackMicOnOff", "PlaybackMixer"});
        enable(menu,
               {"VideoAlwaysOn", "VideoAlwaysOff", "VideoDoubleSize", "VideoFixedSize1080p",
                "VideoFixedSize720p", "VideoFixedSize360p", "VideoFullScreen", "VideoHalfSize",
                "VideoHideMenubarWhenFull", "VideoNativeSize", "VideoOnWithVideoTrack"});
        enable(menu, {"LibraryToolsLogMerge", "LibraryToolsReImportTags",
                      "LibraryToolsLibraryTextCleaner"});
        enable(menu, {"HelpTechSupport", "HelpVisitKelvara", "HelpOnlineManual"});
        // The video modes hold the Video menu's marks; the items show them.
        AppMenuHandlers::syncVideoMenuChecks(menu);
    });
}

}  // namespace AppMenuEnabling
