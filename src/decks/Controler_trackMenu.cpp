// A click on the deck's track: the track becomes the main window's selection, a double click
// opens the track editor, and a contextual click shows the deck's track menu. The menu is a
// copy of the stored Track menu with the deck's items shown, each acting on the deck's record; an
// item whose command is not available here is shown disabled.
#include <QAction>
#include <QMenu>

#include "controls/ClickTicks.h"
#include "controls/Contextual1.h"
#include "controls/MenuChoice.h"
#include "controls/PlaylistPaneHost.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "decks/DeckPanesWindow.h"

const std::vector<Controler::TrackMenuItem>& Controler::trackMenuItems() {
    static const std::vector<TrackMenuItem> items = {
        {"TrackEdit", true},
        {"TrackPreview", false},
        {"TrackNoteRequest", false},
        {"TrackEditCategories", true},
        {"TrackShowHistory", false},
        {"TrackShowFile", true},
        {"TrackMenuSeparatorInsertBreak", false},
        {"TrackInsertBreak", false},
        {"TrackMenuSeparator", true},
        {"TrackRemovefromPlaylist", false},
        {"TrackRemovefromRequests", true},
        {"TrackRemovefromLibrary", true},
    };
    return items;
}

void Controler::SelectionBoxMouseClick(QPoint global, bool contextual, double clickTicks) {
    catchAll("Controler.SelectionBoxMouseClick", [&] {
        mouseClickX = global.x();
        mouseClickY = global.y();
        selectionBox->setFocus(Qt::MouseFocusReason);
        PlaylistPaneHost& panes = Seam<PlaylistPaneHost>::get();
        panes.refreshButtons();
        const std::int64_t record = dbRecord();
        panes.selection().currentSelectedRecord = record;
        DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
        const bool control = Seam<DeckKeyWindow>::get().modifiersHeld().testFlag(Qt::MetaModifier);
        if (clickticks::quick(window.doubleClickTicks(), clickTicks) && !control) {
            window.runTrackCommand(QStringLiteral("TrackEdit"), record);
            // A third click is not another double click.
            window.setDoubleClickTicks(window.doubleClickTicks() - clickticks::kDoubleClickTicks);
            return;
        }
        window.setDoubleClickTicks(clickTicks);
        if (!contextual || record < 1) return;
        showTrackMenu(global);
    });
}

// The deck's copy of the stored Track menu, with the items a deck shows.
void Controler::showTrackMenu(QPoint global) {
    DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
    QMenu* menu = Contextual1::instance().Clone(QStringLiteral("TrackMenu"), this);
    if (!menu) return;
    for (const TrackMenuItem& item : trackMenuItems())
        if (QAction* action = Contextual1::item(*menu, QString::fromLatin1(item.name)))
            action->setVisible(item.shownOnDeck);
    const std::int64_t record = dbRecord();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString name = action->objectName();
        action->setEnabled(window.trackCommandAvailable(name));
        menuchoice::onChosen(action, this, [name, record] {
            catchAll("Controler.TrackMenu",
                     [&] { Seam<DeckPanesWindow>::get().runTrackCommand(name, record); });
        });
    }
    menuchoice::popup(menu, global);
}
