// The main window's commands that put library rows into the playlist: Add (the library
// pane's selection at the end), Add All (every shown row, category and load rows resolved),
// Add Next (the selection before the first upcoming row) and the playlist's double click
// (the selection to the top or, with Option, to the bottom of the upcoming rows).
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/playlist/FlagGuard.h"
#include "mainwindow/playlist/PlaylistMoves.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"

namespace {

bool ambientShown(const form1& w) {
    return w.currentViewRight.compare(QLatin1String("ambient"), Qt::CaseInsensitive) == 0;
}

// One selected track must be playable: a URL as it is, a file found (the operator may
// locate a missing one). A break, marker or directive row has no file, so a lone one of them
// goes in nowhere, as Insert has it.
bool locatable(std::int64_t record) {
    zuDb& library = zuDbMod::zuData();
    if (library.filepath(record, 0).contains(QStringLiteral("://"))) return true;
    const QFileInfo file = library.getSongFile(record, 0, true);
    return !file.filePath().isEmpty() && file.exists();
}

int firstSelectedRow(ZuList& list) {
    for (int row = 1; row <= list.listCount; ++row)
        if (list.Selected(row)) return row;
    return 0;
}

// A category row stands for the category's next track by its rotation, a load row for the
// playlist loaded when this one runs out: neither is copied into the play queue as it is.
bool isDirective(std::int64_t record) { return record == -4 || record == -5; }

void appendResolved(form1& w, ZuList& target, std::int64_t record, const QString& meta,
                    bool select) {
    if (record == -5) {
        w.loadnext = meta;
        return;
    }
    const std::int64_t track = zuDbMod::zuData().shoeboxGetNextRecord(meta);
    if (track > 0) target.addRow(track, false, QStringLiteral("category"), meta, select);
}

// The ambient list after Add All: its view at the top, its last row current, its numbers and
// caption brought up to date, and its floating scroll bar shown for a moment.
void showAmbientEnd(form1& w) {
    FormAmbient* ambient = FormAmbient::of(w);
    if (!ambient) return;
    AmbientPlaylistControl& pane = ambient->pane();
    AmbientListBox* rows = pane.avList();
    rows->setScrollPosition(0);
    rows->setListIndex(rows->RowCount() - 1);
    pane.renumberRows(false);
    pane.updateDisplay();
    if (rows->FloatScroll) rows->FloatScroll->ShowMe();
}

void scrollToEnd(ZuList& target) {
    target.ScrollPosition =
        target.rowCount < target.cueCount() ? target.cueCount() - target.rowCount : 0;
}

}  // namespace

void form1::add_click() {
    catchAll("form1.add_click", [this] {
        if (!cLibrary() || !cPlaylist() || !zuDbMod::hasZuData()) return;
        ZuList& source = *cLibrary()->listVisible();
        ZuList& target = *cPlaylist()->list();
        if ((source.listIndex() == 0 && source.selCount == 0) || noAddNow) return;
        FlagGuard adding(noAddNow);
        if (source.selCount == 1 && !locatable(source.rowRecord(firstSelectedRow(source)))) return;
        PlaylistNeighbours& neighbours = Seam<PlaylistNeighbours>::get();
        target.listIndex(true, 0);
        target.listIndex(true, target.cueCount());
        neighbours.selectButtFlash(2, QString(), true);
        target.listIndex(true, 0);
        const QString key = catnum > 1 ? QStringLiteral("category") : QString();
        const QString value = catnum > 1 ? zuDbMod::zuData().catList(catnum) : QString();
        for (int row = 1; row <= source.listCount; ++row) {
            if (!source.Selected(row)) continue;
            const std::int64_t record = source.rowRecord(row);
            if (ambientShown(*this)) {
                neighbours.ambientAddRow(record, true);
            } else if (isDirective(record)) {
                appendResolved(*this, target, record, source.rowMetaRaw[row], true);
            } else {
                target.addRow(record, false, key, value, true);
            }
        }
        target.updateSelectionCount();
        scrollToEnd(target);
        note_Click(true, false);
    });
}

void form1::addAll_click() {
    catchAll("form1.addAll_click", [this] {
        if (!cLibrary() || !cPlaylist() || !zuDbMod::hasZuData()) return;
        ZuList& source = *cLibrary()->listVisible();
        ZuList& target = *cPlaylist()->list();
        if (source.listCount < 1 || noAddNow) return;
        FlagGuard adding(noAddNow);
        PlaylistNeighbours& neighbours = Seam<PlaylistNeighbours>::get();
        if (!ambientShown(*this)) {
            target.listIndex(false, target.cueCount());
            neighbours.selectButtFlash(2, QString(), true);
            const bool wholeCategory =
                catnum > 1 &&
                (currentView.compare(QLatin1String("category"), Qt::CaseInsensitive) == 0 ||
                 currentView.compare(QLatin1String("library"), Qt::CaseInsensitive) == 0);
            const QString name = wholeCategory ? zuDbMod::zuData().catList(catnum) : QString();
            for (int row = 1; row <= source.listCount; ++row) {
                const std::int64_t record = source.rowRecord(row);
                const QString meta = source.rowMetaRaw[row];
                if (wholeCategory) {
                    target.addRow(record, false, QStringLiteral("category"), name, false);
                } else if (isDirective(record)) {
                    appendResolved(*this, target, record, meta, false);
                } else {
                    // Records, breaks and markers, each with its own row's whole meta.
                    target.addRow(record, false, QString(), QString(), false);
                    target.rowMetaRaw[target.listCount] = meta;
                }
            }
            scrollToEnd(target);
            target.listIndex(false, target.cueCount());
        } else {
            neighbours.selectButtFlash(2, QString(), true);
            for (int row = 1; row <= source.listCount; ++row)
                neighbours.ambientAddRow(source.rowRecord(row), false);
            showAmbientEnd(*this);
        }
        if (Requests2() && Requests2()->value()) {
            source.setFocus();
            clearRequestList(true, false);
        }
        source.Draw();
    });
}

void form1::addnext_MouseUp() {
    catchAll("form1.addnext.MouseUp", [this] {
        if (!cPlaylist()) return;
        ZuList& target = *cPlaylist()->list();
        target.listIndex(false, 1);
        target.ScrollPosition = 0;
        // Inserting asks the replace warning itself (the first upcoming row is selected).
        insert_click(false);
    });
}

void form1::cPlaylist_DoubleClick() {
    catchAll("form1.cPlaylist.DoubleClick", [this] {
        if (!cPlaylist()) return;
        ZuList& list = *cPlaylist()->list();
        if (list.selCount < 1) return;
        const bool toBottom = playlistOperator->optionKey();
        // A move that puts another track first replaces the one cued on the idle deck.
        if (playlistmoves::firstUpcomingAfter(list, toBottom) != list.CuedRecord(1) &&
            WarnReplacePlaying(false))
            return;
        Seam<PlaylistNeighbours>::get().selectButtFlash(1, QString(), true);
        if (!playlistmoves::moveSelected(list, toBottom)) return;
        list.updateSelectionCount();
        list.Draw();
    });
}
