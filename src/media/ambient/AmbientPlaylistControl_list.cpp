// How the ambient lists answer the operator: drops and drags, keys and type-ahead, the
// repeat-count pop-up, double click, the selection and focus published to the main window,
// and the track menu.
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "controls/MenuChoice.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuListServices.h"
#include "controls/ZuPushButton.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_text.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "media/ambient/AmbientHost.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"

namespace {

using Index = AmbientPlaylistControl::Index;

// The track menu's entries for this list, in menu order, each shown for every row (a stream's
// row too); the break and playlist entries are not offered here.
struct TrackEntry {
    const char* name;
    QString (*caption)(const QString&);
};
// An entry whose name contains "Separator" becomes a line in the menu. Any other entry with a null
// caption gets the fixed text set where the menu is built, so a new entry that needs its own
// wording must bring a caption function.
const TrackEntry kTrackEntries[] = {
    {"TrackEdit", TR::TREdit},
    {"TrackPreview", TR::TRPreview},
    {"TrackNoteRequest", TR::TRNoteRequest},
    {"TrackEditCategories", TR::TREditCategories},
    {"TrackShowHistory", TR::TRShowHistory},
    {"TrackShowFile", TR::TRShowFile},
    {"TrackMenuSeparator", nullptr},
    {"TrackRemovefromRequests", nullptr},
    {"TrackRemovefromLibrary", TR::TRRemoveFromLibrary_ell},
};

// A record carried under one of the program's row types, checked against the library.
Index carriedRecord(const QMimeData& data) {
    // With no library loaded the count is 0, and that is the limit the carried record is checked
    // against.
    const Index count = zuDbMod::hasZuData() ? zuDbMod::zuData().recordCount() : 0;
    Index d = 0;
    // The loop does not stop at the first hit: when the data carries several of these types, the
    // last one in this order wins.
    for (const char* type : {"song", "play", "plst"})
        if (auto r = ZuListDrag::record(data, QString::fromLatin1(type), count)) d = *r;
    return d;
}

// A local file gives its plain path, anything else the whole URL, so that a stream's address
// reaches the lookup intact.
QString dropText(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : url.toString(); }

}  // namespace

void AmbientPlaylistControl::list_DropObject(AmbientListBox& list, const QMimeData& data) {
    if (ZuListDrag::carries(data, QStringLiteral("avpl"))) {
        // Rows of the list moved within it (the list moved them): the row to play next and the
        // numbers follow. Rows moved in the filtered view stay a reordering of that view.
        if (&list == avList_) cuePos = list.rowAfterMove(cuePos);
        renumberRows(false);
        return;
    }
    // A drop index in the filtered view is no index of `avList`, so records dropped there are
    // ignored.
    if (&list != avList_) return;
    const int t = list.dropIndexAt(list.dropY());
    avList_->clearSelection();
    const auto insertAt = [&](Index record) {
        // The new row's number is provisional and the rows below keep their old ones. The
        // renumbering that ends each drop corrects them, refreshes a showing filter and schedules
        // the backup.
        insertCells(*avList_, t, record);
        avList_->selectionModel()->select(avList_->model()->index(t, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The row count already includes the new row, so the second test is false for an append.
        // With cuePos 2, a drop at row 1 moves it to 3; a first row dropped into an empty list
        // leaves cuePos at 0.
        if (t <= cuePos && t < avList_->RowCount() - 1) ++cuePos;
    };
    // Files dropped from outside: each location is one item.
    for (const QUrl& url : data.urls()) {
        const QString location = dropText(url);
        const Index d = host_.resolveLocation(location);
        if (d < 1) {
            const QString name = encodedecode::filename(encodedecode::ZuGuessUTF8orMacRoman(
                QByteArray::fromPercentEncoding(location.toUtf8())));
            Seam<encodedecode::AlertService>::get().dialog(TR::TRCouldNotFindTheFile() +
                                                           QStringLiteral(" \u201C") + name +
                                                           QStringLiteral("\u201D."));
            // The rows inserted so far stay, numbered like the rest.
            renumberRows(false);
            return;
        }
        insertAt(d);
    }
    if (!data.hasUrls()) {
        const Index d = carriedRecord(data);
        // Rows dragged from a track list that holds several selected rows bring that
        // selection, in its order; any other drag brings what it carries.
        std::vector<Index> selection = host_.multiSelectRecords();
        if (d > 0 && std::find(selection.begin(), selection.end(), d) != selection.end()) {
            // Every insertion goes to the same row and pushes the previous one down, hence the
            // backward walk: 5, 6, 7 go in as 7, 6, 5 and stand as 5, 6, 7.
            for (auto it = selection.rbegin(); it != selection.rend(); ++it) insertAt(*it);
        } else if (d > 0) {
            insertAt(d);
        }
    }
    renumberRows(false);
}

bool AmbientPlaylistControl::list_DragRow(AmbientListBox& list, QMimeData& data, int row) {
    const Index r = leadingNumber(list.Cell(row, RecordCell));
    // A row without a positive record number has nothing to carry, so no drag data is set for it.
    if (r <= 0) return false;
    data.setData(ZuListDrag::mimeType(QStringLiteral("avpl")), QByteArray::number(r));
    return true;
}

int AmbientPlaylistControl::cueRowOf(AmbientListBox& list) const {
    const int current = list.ListIndex();
    if (&list == avList_) return current;
    // A filtered row is translated through its position cell: "7" there means row 6 of `avList`.
    return current < 0 ? -1 : mainRow(current);
}

bool AmbientPlaylistControl::list_KeyDown(AmbientListBox& list, const QString& key) {
    if (key.isEmpty()) return false;
    const ushort code = key.at(0).unicode();
    if (code == 13 || code == 3) {
        // An expired deadline makes the next typed character start a new match.
        jumpmatchClear = 0;
        const int r = cueRowOf(list);
        // Return on the cued row stops it while playback runs; on another row it starts that row.
        if (r == cuePos && running_ && r >= 0) {
            PlayStop();
        } else {
            cuePos = r;
            PlayStart();
        }
        return true;
    }
    if (code == 8 || code == 127) {
        // This deletes by the selection of `avList`, which follows the filtered view's selection,
        // so it serves both lists.
        DeleteSelected();
        return true;
    }
    if (code < 32) return false;
    typeAhead(list, key);
    return true;
}

void AmbientPlaylistControl::typeAhead(AmbientListBox& list, const QString& key) {
    const std::int64_t now = platform::ticks();
    // Each key extends the deadline by 60 ticks. After a key at tick 1000, one at 1060 still adds
    // to the text and one at 1061 begins afresh.
    if (jumpmatchClear < now) jumpmatch.clear();
    jumpmatchClear = now + 60;
    // Only a space that would begin a match toggles the preview; within a match it is part of the
    // text.
    if (jumpmatch.isEmpty() && key == QLatin1String(" ")) {
        host_.previewToggle();
        return;
    }
    jumpmatch += key;
    const QString f = encodedecode::filterPunctuation(jumpmatch, true);
    // Text made only of punctuation filters down to nothing, and an empty prefix would match the
    // first row.
    if (f.isEmpty()) return;
    // Rows come before columns: an artist match in row 2 is chosen over a title match in row 5.
    for (int i = 0; i < list.RowCount(); ++i) {
        for (int j = TitleCell; j < kCells; ++j) {
            if (encodedecode::filterPunctuation(list.Cell(i, j), true)
                    .startsWith(f, Qt::CaseInsensitive)) {
                if (list.ListIndex() != i) list.setListIndex(i);
                return;
            }
        }
    }
}

bool AmbientPlaylistControl::list_CellClick(AmbientListBox& list, int row, int column) {
    if (column != RepeatCell) return false;
    std::optional<QString> chosen;
    if (popUpRepeatMenu) {
        chosen = popUpRepeatMenu(*repeatMenu_);
    } else if (QAction* picked = menuchoice::exec(*repeatMenu_, QCursor::pos())) {
        chosen = picked->text();
    }
    if (!chosen) return true;
    list.setCell(row, RepeatCell, *chosen);
    if (&list == avListFiltered_) {
        const int r = mainRow(row);
        if (r >= 0 && r < avList_->RowCount()) avList_->setCell(r, RepeatCell, *chosen);
    }
    // Writing the cell does not go through rowsChanged(), so the backup timer is started here. A
    // playing row keeps the count it started with; PlayStart() reads the new one the next time it
    // starts that row.
    saveSoon_.start();
    return true;
}

void AmbientPlaylistControl::list_DoubleClick(AmbientListBox& list) {
    // Unlike Return, a double click on the playing row starts it again instead of stopping it.
    cuePos = cueRowOf(list);
    PlayStart();
}

void AmbientPlaylistControl::publishSelection(AmbientListBox& list) {
    const int current = list.ListIndex();
    Index r = current >= 0 ? leadingNumber(list.Cell(current, RecordCell)) : 0;
    if (r < 1) r = 0;
    playmode_->setDefault(current >= 0 && list.focused);
    playmode_->update();
    host_.setCurrentSelectedRecord(r);
}

void AmbientPlaylistControl::list_Change(AmbientListBox& list) {
    // While Find() rebuilds the filtered rows it still reads the selection of `avList`; mirroring
    // a half-built view back would overwrite that selection.
    if (&list == avListFiltered_ && !finding_) mirrorSelection();
    publishSelection(list);
}

void AmbientPlaylistControl::list_GotFocus(AmbientListBox& list) {
    host_.ambientListFocused();
    playmode_->setDefault(list.ListIndex() >= 0);
    playmode_->update();
    list.viewport()->update();
}

void AmbientPlaylistControl::list_LostFocus(AmbientListBox& list) {
    playmode_->setDefault(false);
    playmode_->update();
    list.viewport()->update();
}

bool AmbientPlaylistControl::list_ConstructContextualMenu(AmbientListBox& list) {
    // The menu's commands need a current row, so none is built without one.
    if (list.ListIndex() < 0) return false;
    QMenu menu(this);
    ZuListHost& lists = Seam<ZuListHost>::get();
    for (const TrackEntry& entry : kTrackEntries) {
        const QString name = QString::fromLatin1(entry.name);
        QAction* action = nullptr;
        if (name.contains(QLatin1String("Separator"))) {
            action = menu.addSeparator();
        } else {
            action = menu.addAction(entry.caption ? entry.caption(QString())
                                                  : QStringLiteral("Remove from Requests"));
            action->setEnabled(lists.trackMenuItemAnswered(name));
            // The name is captured by value because the loop's variable is gone by the time an
            // entry is chosen.
            menuchoice::onChosen(action, this, [name] {
                catchAll("AmbientPlaylistControl.TrackMenu",
                         [&] { Seam<ZuListHost>::get().runTrackMenuItem(name); });
            });
        }
        action->setObjectName(name);
    }
    if (popUpTrackMenu) {
        popUpTrackMenu(menu);
    } else {
        menuchoice::exec(menu, QCursor::pos());
    }
    return true;
}
