/*
 * Turns a drop on the playlist into rows, at once where the records are known and later where
 * files must be imported. The drag's data is sorted by kind, and records found directly are
 * gathered in a Collected. If files remain, a FileImportRun takes a copy of what was gathered and
 * calls finish when its records are made; otherwise finish is called straight away. Dragged
 * library rows end the drop early through the host's Add or Insert. runs_ owns the imports, and
 * several can be under way together.
 */
#include "mainwindow/drops/PlaylistDrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <algorithm>

#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "import/DropReport.h"
#include "import/FileImport.h"
#include "import/FileImportRun.h"
#include "mainwindow/drops/PlaylistRowMove.h"

DroppedItems droppedItems(const QMimeData& data, std::int64_t recordCount) {
    DroppedItems items;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            items.files << url.toLocalFile();
        } else if (url.isValid() && !url.isEmpty()) {
            // Kept in encoded form for the lookup; collectLocations decodes it only to name a
            // failure.
            items.locations << url.toString(QUrl::FullyEncoded);
        }
    }
    // Any program can offer our row types: a number is taken only when it names a record.
    items.trackListRecord =
        ZuListDrag::record(data, QStringLiteral("plst"), recordCount).value_or(0);
    // Only the presence of these two types is noted. The rows themselves come from the library
    // pane's selection or from the playlist, not from the drag data.
    items.libraryRows = ZuListDrag::carries(data, QStringLiteral("song"));
    items.playlistRows = ZuListDrag::carries(data, QStringLiteral("play"));
    return items;
}

PlaylistDrop::PlaylistDrop(PlaylistDropHost& host) : host_(host) {}
// Defined here because the header only declares FileImportRun, and unique_ptr needs the full type
// to delete it. Destroying a run stops its worker and waits for it, so no callback reaches a
// destroyed PlaylistDrop.
PlaylistDrop::~PlaylistDrop() = default;

// Finished runs stay in runs_ until the next drop, so a non-empty vector does not mean that an
// import is going on.
bool PlaylistDrop::importing() const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [](const auto& run) { return !run->finished(); });
}

void PlaylistDrop::dropped(ZuList& list, const QMimeData& data, double y) {
    catchAll("form1.cPlaylist.DropObject", [&] {
        // Finished runs are removed here and not in their callback, where a run would be destroyed
        // while its own code was still executing.
        std::erase_if(runs_, [](const auto& run) { return run->finished(); });
        // The target is worked out before mainloop() is called, since y only fits the scroll
        // position and rows as they were at the drop.
        const DropTarget target = dropTargetAt(y, list.rowHeight, list.rowSpace,
                                               list.ScrollPosition, list.listCount, list.cueOffset);
        const DroppedItems items = droppedItems(data, host_.recordCount());
        host_.mainloop();
        // Items that may add records to the library ask the lock, once for the drop; a
        // closed lock ends the drop with nothing placed.
        if ((!items.files.isEmpty() || !items.locations.isEmpty()) && !host_.adminGate()) return;

        Collected collected;
        // The order of these steps is the order of the rows: two addresses, a "plst" record and
        // three files give the addresses' records first, then the "plst" record, then the files'
        // records.
        collectLocations(items.locations, collected);
        const QStringList toImport = filesToImport(items.files, collected);
        if (items.trackListRecord > 0) collected.records.push_back(items.trackListRecord);
        // Library rows go in through Add or Insert, and end the drop: the library pane's
        // selection is what was dragged, so nothing else the drag carries is placed.
        if (items.libraryRows) {
            if (target.pastEnd) {
                host_.addLibrarySelection();
            } else {
                // Insert works before the playlist's current row, so the drop row is made current
                // first.
                list.listIndex(false, target.row);
                host_.insertLibrarySelection();
            }
            return;
        }
        if (items.playlistRows) {
            moveDroppedRows(list, target.slot, [this] { return host_.warnReplacePlaying(); });
        }
        if (toImport.isEmpty()) return finish(&list, target, collected, false);

        // Imported files follow the records of the other items.
        QPointer<ZuList> guarded(&list);
        // The import outlives this call, so the callback holds copies of the target and the
        // collected records. The list is held by a QPointer, which turns null if the list is
        // destroyed meanwhile.
        runs_.push_back(std::make_unique<FileImportRun>(
            toImport, QString(),
            [this, guarded, target, collected](const FileImportRun::Result& result) {
                // Captured values are const in this lambda, so the imported records are appended
                // to a copy.
                Collected all = collected;
                all.records.insert(all.records.end(), result.records.begin(), result.records.end());
                all.failed << result.failed;
                finish(guarded.data(), target, all, true);
            },
            nullptr, host_.importProgress()));
    });
}

void PlaylistDrop::collectLocations(const QStringList& locations, Collected& out) {
    for (const QString& location : locations) {
        host_.mainloop();
        const Index record = host_.resolveLocation(location);
        if (record > 0) {
            out.records.push_back(record);
        } else {
            const QString decoded = QUrl::fromPercentEncoding(location.toUtf8());
            // The report shows the decoded last part of the address: one ending in
            // "/My%20Song.mp3" is listed as "My Song.mp3".
            out.failed << decoded.section(u'/', -1);
        }
    }
}

QStringList PlaylistDrop::filesToImport(const QStringList& files, Collected& out) {
    QStringList toImport;
    for (const QString& path : files) {
        const QFileInfo file(path);
        if (!file.exists()) continue;
        // The extension test is for files only; a folder named "Live.mp3" is still passed on to
        // the import.
        if (!file.isDir() && fileimport::isFilteredExtension(file.suffix(), false)) {
            out.skipped << file.fileName();
            continue;
        }
        toImport << file.absoluteFilePath();
    }
    return toImport;
}

void PlaylistDrop::finish(ZuList* list, const DropTarget& target, const Collected& collected,
                          bool importRan) {
    // After an import this runs from the run's callback, when the handler in dropped() has long
    // returned, so it needs its own. With a null list no rows are placed, but failures are still
    // reported.
    catchAll("form1.cPlaylist.DropObject", [&] {
        if (list && !collected.records.empty()) {
            place(*list, target, collected.records);
            if (importRan) host_.rowsPlacedLater();
        }
        if (!collected.failed.isEmpty() || !collected.skipped.isEmpty()) {
            host_.showDropReport(dropreport::text(collected.skipped, collected.failed), importRan);
        }
    });
}

void PlaylistDrop::place(ZuList& list, const DropTarget& target,
                         const std::vector<Index>& records) {
    // The list may have changed while the files were imported: the row is taken as it
    // stands now, within the list.
    if (!target.pastEnd && target.row <= list.cueCount()) {
        // If the playlist shrank to 8 rows during the import, a drop at row 12 no longer fits and
        // its records are appended instead. A target row below 1 is raised to 1, the first row.
        host_.flashPlaylist();
        list.insertRows(records, std::max(target.row, 1), {}, true);
    } else {
        host_.flashPlaylist();
        for (const Index record : records) list.addRow(record, false);
        // The appended rows are followed by making the last row current, which brings the
        // selection to the end of the playlist.
        list.listIndex(true, list.cueCount());
        list.updateSelectionCount();
    }
    list.Draw();
}
