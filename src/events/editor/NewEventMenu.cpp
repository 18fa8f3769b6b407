/*
 * Builds the menu of new event kinds from one ordered list of translated texts, shows it at a
 * point and returns the text stored with the chosen action.
 */
#include "events/editor/NewEventMenu.h"

#include <QAction>
#include <QMenu>

#include "controls/MenuChoice.h"
#include "core/TR.h"

namespace eventeditor {

QStringList newEventKinds() {
    return {TR::TROpenPlaylistOrSchedule(),
            TR::TRInsertPlaylistOrSchedule(),
            QString(),
            TR::TRInsertTrack(),
            TR::TRInsertCategory(),
            TR::TRInsertURL(),
            TR::TRInsertBreak(),
            TR::TRInsertBreak_SerialTrigger_(),
            QString(),
            TR::TRAdjustMasterVolume(),
            TR::TRImportFiles(),
            TR::TRMicPlay_ThruOn_Off(),
            TR::TRNetLoggingOn_Off(),
            TR::TRRulesOn_Off(),
            TR::TRStartAmbientPlaylist(),
            TR::TRSwitchEventsList()};
}

void fillNewEventMenu(QMenu& menu) {
    for (const QString& kind : newEventKinds()) {
        if (kind.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        // The text is stored as data too, apart from the caption, in which Qt reads an ampersand
        // as a shortcut mark.
        menu.addAction(kind)->setData(kind);
    }
}

QString askNewEventKind(QWidget* parent, const QPoint& at) {
    QMenu menu(parent);
    fillNewEventMenu(menu);
    const QAction* chosen = menuchoice::exec(menu, at);
    // Nothing chosen gives a null action and so the empty text. The action belongs to the local
    // menu, so its data is copied out before the menu is destroyed.
    return chosen ? chosen->data().toString() : QString();
}

}  // namespace eventeditor
