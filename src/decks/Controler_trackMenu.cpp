// A click on the deck's track: the track becomes the main window's selection, a double click
// opens the track editor, and a contextual click shows the deck's track menu. The menu is
// made afresh for each use with the deck's items shown, each acting on the deck's record; an
// item whose command is not available here is shown disabled.
#include <QHash>
#include <QMenu>

#include "controls/PlaylistPaneHost.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "decks/Controler.h"
#include "decks/DeckKeyWindow.h"
#include "decks/DeckPanesWindow.h"
#include "platform/TickClock.h"

namespace {

// A second click within this many ticks of the last single click is a double click.
constexpr double kDoubleClickTicks = 30;

QString caption(const QString& name) {
    static const QHash<QString, QString (*)(const QString&)> captions = {
        {QStringLiteral("TrackEdit"), TR::TREdit},
        {QStringLiteral("TrackPreview"), TR::TRPreview},
        {QStringLiteral("TrackNoteRequest"), TR::TRNoteRequest},
        {QStringLiteral("TrackEditCategories"), TR::TREditCategories},
        {QStringLiteral("TrackShowHistory"), TR::TRShowHistory},
        {QStringLiteral("TrackShowFile"), TR::TRShowFile},
        {QStringLiteral("TrackInsertBreak"), TR::TRInsertBreak},
        {QStringLiteral("TrackRemovefromPlaylist"), TR::TRRemoveFromPlaylist},
        {QStringLiteral("TrackRemovefromLibrary"), TR::TRRemoveFromLibrary_ell},
    };
    const auto text = captions.value(name);
    return text ? text(QString()) : QStringLiteral("Remove from Requests");
}

}  // namespace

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

void Controler::showTrackMenu(QPoint global) {
    DeckPanesWindow& window = Seam<DeckPanesWindow>::get();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("TrackMenu"));
    const std::int64_t record = dbRecord();
    for (const TrackMenuItem& item : trackMenuItems()) {
        const QString name = QString::fromLatin1(item.name);
        QAction* action = nullptr;
        if (name.contains(QLatin1String("Separator"))) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(caption(name));
            action->setEnabled(window.trackCommandAvailable(name));
            connect(action, &QAction::triggered, this, [name, record] {
                catchAll("Controler.TrackMenu",
                         [&] { Seam<DeckPanesWindow>::get().runTrackCommand(name, record); });
            });
        }
        action->setObjectName(name);
        action->setVisible(item.shownOnDeck);
    }
    menu->popup(global);
}
