// Rows coming into the schedule: the Insert Track, Insert URL and Insert Break buttons, and
// drops of categories, schedule rows (a reorder), rows of the main window's panes, locations
// and files (imported into the library first unless it holds them all).
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "events/scheduler/ScheduleListModel.h"
#include "events/scheduler/SchedulerCategoryModel.h"
#include "events/scheduler/SchedulerListViews.h"
#include "events/scheduler/SchedulerPage.h"
#include "import/FileImport.h"
#include "library/musiclibrary/MusicAppDrop.h"
#include "library/zuDb.h"
#include "platform/Seam.h"
#include "tools/ImportProgress.h"

namespace {

const QString kSkippedHeading =
    QStringLiteral("These files were skipped because they are in your filter extenions list:");

bool carries(const QMimeData& data, const char* type) {
    return ZuListDrag::carries(data, QString::fromLatin1(type));
}

// A section of the drop's report: CR, the heading, CR CR, the names a line each, CR.
QString reportSection(const QString& heading, const QStringList& names) {
    if (names.isEmpty()) return {};
    return u'\r' + heading + QLatin1String("\r\r") + names.join(u'\r') + u'\r';
}

}  // namespace

// The working state of one drop.
struct SchedulerPage::Drop {
    int at = 0;                  // where the next row goes in
    std::vector<Index> records;  // one track row each, in this order
    QStringList skipped;         // files the import filter refuses
    QStringList failed;          // entries that resolved to no record
    QStringList toImport;        // files and folders for the library import
    bool musicAppTaken = false;  // a music application's tracks stand for the drag's files
    bool importRan = false;
};

int SchedulerPage::insertionPoint() const {
    const std::vector<int> selected = selectedRows();
    return selected.empty() ? rows_->count() : selected.front();
}

// The buttons' common end: the row in at the selection, refreshed, alone selected, unsaved.
void SchedulerPage::insertAndSelect(int at, const ScheduleRow& row) {
    ScheduleRow placed = row;
    placed.number = QString::number(at == rows_->count() ? -1 : at);
    rows_->insert(at, placed);
    scheduleRefresh();
    selectOnly({at});
    setDirty(true);
}

ScheduleRow SchedulerPage::trackRow(Index record) const {
    zuDb* db = host_.library();
    if (!db) return {};
    const QString title = db->title(record, 0);
    const QString artist = db->artistFull(record, 0);
    const QString text = artist.isEmpty() ? title : title + QLatin1String(" / ") + artist;
    const QByteArray line = db->playlistFormatOutputWithEncoding(std::nullopt, record, 0);
    return ScheduleRow::track(text, QString::fromUtf8(line));
}

void SchedulerPage::AddTrack_Action() {
    catchAll("zaRorur.AddTrack.Action", [&] {
        window()->hide();
        const Index record = host_.chooseTrack();
        window()->show();
        if (record < 1 || !host_.library() || record > host_.library()->recordCount()) return;
        insertAndSelect(insertionPoint(), trackRow(record));
    });
}

void SchedulerPage::AddURL_Action() {
    catchAll("zaRorur.AddURL.Action", [&] {
        const QString address = host_.chooseUrl();
        if (address.isEmpty()) return;
        insertAndSelect(insertionPoint(), ScheduleRow::literal(address));
    });
}

void SchedulerPage::AddBreak_Action() {
    catchAll("zaRorur.AddBreak.Action", [&] {
        insertAndSelect(insertionPoint(), ScheduleRow::literal(QStringLiteral(":BREAK")));
    });
}

void SchedulerPage::schedule_DropObject(const QMimeData& data, int row) {
    catchAll("zaRorur.schedule.DropObject", [&] {
        auto drop = std::make_shared<Drop>();
        drop->at = row < 0 || row > rows_->count() ? rows_->count() : row;
        const std::vector<int> dragged = selectedRows();
        schedule_->clearSelection();
        if (carries(data, "catt")) {
            for (const QString& name : SchedulerCategoryModel::draggedNames(data)) {
                rows_->insert(drop->at, ScheduleRow::category(name, QStringLiteral("0:00")));
                ++drop->at;
            }
            scheduleRefresh();
        }
        if (carries(data, "sche")) {
            // Rows moved within the schedule: renumbered, nothing added.
            rows_->move(dragged, drop->at);
            rows_->editCells([](ScheduleRows& rows) {
                for (size_t i = 0; i < rows.size(); ++i) rows[i].number = QString::number(i + 1);
            });
            schedule_->clearSelection();
            setDirty(true);
            return;
        }
        if (!gatherDropRecords(data, *drop)) return;
        if (!drop->musicAppTaken) gatherDropFiles(data, *drop);
        if (drop->toImport.isEmpty() || takeHeldFiles(*drop)) {
            finishDrop(*drop);
            return;
        }
        // A file the library does not hold yet would add to it, which administration mode
        // guards; the import then gives the records of every dropped file, held ones too.
        // Refused, the files the library holds go in all the same, as they do without the
        // login when nothing new comes with them, and only the new ones stay out.
        if (!host_.adminGate()) {
            takeHeldFilesOnly(*drop);
            finishDrop(*drop);
            return;
        }
        host_.showWait();
        drop->importRan = true;
        host_.importFiles(drop->toImport, [this, drop](SchedulerHost::Imported imported) {
            catchAll("zaRorur.schedule.DropObject", [&] {
                drop->records.insert(drop->records.end(), imported.records.begin(),
                                     imported.records.end());
                drop->failed << imported.failed;
                drop->at = std::min(drop->at, rows_->count());
                finishDrop(*drop);
            });
        });
    });
}

// Selected rows of a pane ("play" wins over "song"), one record ("plst"), a music
// application's tracks, and locations that are no local files.
bool SchedulerPage::gatherDropRecords(const QMimeData& data, Drop& drop) {
    const bool play = carries(data, "play");
    if (play || carries(data, "song")) {
        for (Index r : host_.paneSelection(play))
            if (r > 0) drop.records.push_back(r);
    }
    zuDb* db = host_.library();
    if (auto r = ZuListDrag::record(data, QStringLiteral("plst"), db ? db->recordCount() : 0))
        drop.records.push_back(*r);
    if (carries(data, "itun")) {
        host_.tick();
        if (!host_.adminGate()) return false;
        if (db) {
            const musiclibrary::MusicAppDrop found = musiclibrary::resolveiTunesDrop(
                *db, data.data(ZuListDrag::mimeType(QStringLiteral("itun"))));
            if (found.result > 0 && !found.records.empty()) {
                drop.records.insert(drop.records.end(), found.records.begin(), found.records.end());
                drop.musicAppTaken = true;
            }
            drop.failed << found.failed;
        }
    }
    if (!db) return true;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) continue;
        const QString location = url.toString();
        const Index r = db->resolvePlaylistRecord({}, location, {}, true, true, false);
        if (r > 0) {
            drop.records.push_back(r);
        } else {
            drop.failed << QFileInfo(QUrl::fromPercentEncoding(location.toUtf8())).fileName();
        }
    }
    return true;
}

// Local files and folders: skipped by extension, or set aside for the import.
void SchedulerPage::gatherDropFiles(const QMimeData& data, Drop& drop) {
    const QStringList userList = host_.filteredExtensions();
    for (const QString& path : ZuListDrag::localFiles(data)) {
        host_.tick();
        const QFileInfo file(path);
        if (!file.exists()) continue;
        if (!file.isDir() && fileimport::isFilteredExtension(file.suffix(), false, userList)) {
            drop.skipped << file.fileName();
            continue;
        }
        drop.toImport << path;
    }
}

// The library's record of a dropped file it holds, only looked up; 0 for a file it would
// import and for a folder.
SchedulerPage::Index SchedulerPage::heldRecord(const QString& path) {
    zuDb* db = host_.library();
    if (!db || QFileInfo(path).isDir()) return 0;
    // A local file as the library's resolution reads it without doubt (its name may hold
    // ":"): a file it would import answers 0.
    const Index r =
        db->resolvePlaylistRecord({}, QUrl::fromLocalFile(path).toString(), {}, true, false, true);
    return std::max<Index>(r, 0);
}

// Dropped files that the library holds every one of (no folder among them) are its records,
// in drop order, with no import and no login; true then.
bool SchedulerPage::takeHeldFiles(Drop& drop) {
    std::vector<Index> held;
    for (const QString& path : drop.toImport) {
        const Index r = heldRecord(path);
        if (r < 1) return false;
        held.push_back(r);
    }
    drop.records.insert(drop.records.end(), held.begin(), held.end());
    drop.toImport.clear();
    return true;
}

// The records of the dropped files the library holds, in drop order; the others (new files,
// folders) are left out.
void SchedulerPage::takeHeldFilesOnly(Drop& drop) {
    for (const QString& path : std::exchange(drop.toImport, {}))
        if (const Index r = heldRecord(path); r > 0) drop.records.push_back(r);
}

// The drop's end: track rows in at the drop position, selected, one refresh, unsaved, and
// the report of what was left out.
void SchedulerPage::finishDrop(Drop& drop) {
    host_.hideWait();
    Seam<ImportProgress>::get().hideme();
    schedule_->clearSelection();
    std::vector<int> added;
    if (zuDb* db = host_.library()) {
        for (Index r : drop.records) {
            if (r < 1 || r > db->recordCount()) continue;
            ScheduleRow row = trackRow(r);
            row.number = QString::number(drop.at + 1);
            rows_->insert(drop.at, row);
            added.push_back(drop.at++);
        }
    }
    scheduleRefresh();
    selectOnly(added);
    setDirty(true);
    reportDrop(drop);
}

void SchedulerPage::reportDrop(const Drop& drop) {
    if (drop.skipped.isEmpty() && drop.failed.isEmpty()) return;
    host_.report(
        reportSection(kSkippedHeading, drop.skipped) +
            reportSection(
                TR::TRTheseFilesCouldNotBeImportedBecauseTheyAreTheWrongTypeOrCorrupt_col(),
                drop.failed),
        !drop.importRan);
}
