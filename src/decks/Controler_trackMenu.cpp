// A click on the deck's track: the track becomes the main window's selection, a double click
// opens the track editor, and a contextual click shows the deck's track menu. The menu is a
// copy of the stored Track menu with the deck's items shown, each acting on the deck's record; an
// item whose command is not available here is shown disabled.
#include <QMenu>

#include "controls/Contextual1.h"
#include "controls/PlaylistPaneHost.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "decks/DeckPanesWindow.h"
#include "platform/TickClock.h"

namespace {

// A second click within this many ticks of the last single click is a double click.
constexpr double kDoubleClickTicks = 30;

}  // namespace

void Controler::SelectionBoxMouseClick(QPoint global, bool contextual) {
    catchAll("Controler.SelectionBoxMouseClick", [&] {
        mouseClickX = global.x();
        mouseClickY = global.y();
        selectionBox->setFocus(Qt::MouseFocusReason);
        PlaylistPaneHost& panes = Seam<PlaylistPaneHost>::get();
        panes.refreshButtons();
        const std::int64_t record = dbRecord();
        panes.selection().currentSelectedRecord = record;
        DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
        const double t = double(platform::ticks());
        const bool control = Seam<DeckKeyWindow>::get().modifiersHeld().testFlag(Qt::MetaModifier);
        if (t < window.doubleClickTicks() + kDoubleClickTicks && !control) {
            window.runTrackCommand(QStringLiteral("TrackEdit"), record);
            // A third click is not another double click.
            window.setDoubleClickTicks(window.doubleClickTicks() - kDoubleClickTicks);
            return;
        }
        window.setDoubleClickTicks(t);
        if (!contextual || record < 1) return;
        showTrackMenu(global);
    });
}

// The deck's copy of the stored Track menu: the items for a track in a list of the library
// (preview, request note, history, the break and the playlist's removal) are hidden.
void Controler::showTrackMenu(QPoint global) {
    DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
    QMenu* menu = Contextual1::instance().Clone(QStringLiteral("TrackMenu"), this);
    if (!menu) return;
    Contextual1::setAllVisible(*menu, true);
    Contextual1::setVisible(
        *menu,
        {"TrackPreview", "TrackNoteRequest", "TrackShowHistory", "TrackMenuSeparatorInsertBreak",
         "TrackInsertBreak", "TrackRemovefromPlaylist"},
        false);
    const std::int64_t record = dbRecord();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString name = action->objectName();
        action->setEnabled(window.trackCommandAvailable(name));
        connect(action, &QAction::triggered, this, [name, record] {
            catchAll("Controler.TrackMenu",
                     [&] { Seam<DeckPanesWindow>::get().runTrackCommand(name, record); });
        });
    }
    menu->popup(global);
}
