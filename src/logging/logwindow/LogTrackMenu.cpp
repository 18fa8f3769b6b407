/*
 * Copies the shared track menu, shows or hides its items to suit the row, and ties each remaining
 * entry to the host's command of the same object name.
 */
#include "logging/logwindow/LogTrackMenu.h"

#include <QAction>

#include "controls/Contextual1.h"
#include "controls/MenuChoice.h"
#include "core/CatchAll.h"
#include "logging/logwindow/LogWindowHost.h"
#include "platform/Seam.h"

namespace logwindow {

void fillLogTrackMenu(QMenu& menu, QObject* owner, bool rowHasFile) {
    Contextual1::instance().copyInto(QStringLiteral("TrackMenu"), menu);
    // This goes before the two calls below: run after them, it would bring back the items they
    // hide.
    Contextual1::setAllVisible(menu, true);
    Contextual1::setVisible(menu,
                            {"TrackEdit", "TrackPreview", "TrackNoteRequest", "TrackEditCategories",
                             "TrackShowHistory", "TrackShowFile", "TrackMenuSeparator"},
                            rowHasFile);
    Contextual1::setVisible(
        menu, {"TrackMenuSeparatorInsertBreak", "TrackInsertBreak", "TrackRemovefromPlaylist"},
        false);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const QString name = action->objectName();
        // The name is held by value because the handler runs after this loop has ended; the host
        // is looked up only when an item is chosen.
        menuchoice::onChosen(action, owner, [name] {
            catchAll("log1.TrackMenu", [&] { Seam<LogWindowHost>::get().runTrackCommand(name); });
        });
    }
}

}  // namespace logwindow
