#include "mainwindow/playlist/PlaylistEdits.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>
#include <vector>

#include "controls/ZuListModel.h"
#include "core/TR.h"
#include "mainwindow/playlist/FlagGuard.h"

namespace playlistedits {
namespace {

constexpr Index kBreakRow = -1;
constexpr std::int64_t kPlayedMark = 2;
// Rows read between two main-loop passes of the duplicate removal.
constexpr int kRowsPerTick = 100;
// Add 5 Random gives up redrawing a track after this many draws (it then takes the last).
constexpr int kMaxDraws = 1000;

// Which rows the duplicate removal keeps: the first row of every record, every special row
// and the row on air (`onAirRow`, 0 for none).
std::vector<char> rowsToKeep(const std::vector<Index>& records, int count, int onAirRow) {
    std::vector<char> keep(static_cast<size_t>(count) + 1, 1);
    std::unordered_set<Index> seen;
    for (int row = 1; row <= count; ++row) {
        const Index record = records[static_cast<size_t>(row)];
        if (record < 1) continue;
        if (!seen.insert(record).second && row != onAirRow) keep[static_cast<size_t>(row)] = 0;
    }
    return keep;
}

std::vector<Index> recordsOf(const ZuListModel& list) {
    return {list.listRecords.begin(),
            list.listRecords.begin() +
                std::min<std::ptrdiff_t>(list.listCount + 1,
                                         static_cast<std::ptrdiff_t>(list.listRecords.size()))};
}

// Compacts the three row arrays to the kept rows; rows dropped at or above the cue point
// take the cue offset up with them, so the row on air keeps its place at the cue offset.
void compact(ZuListModel& list, const std::vector<char>& keep) {
    std::set<Index> dropped;
    int write = 1;
    int cue = list.cueOffset;
    for (int read = 1; read <= list.listCount; ++read) {
        const auto r = static_cast<size_t>(read);
        if (!keep[r]) {
            dropped.insert(list.listRecords[r]);
            if (read <= list.cueOffset) --cue;
            continue;
        }
        const auto w = static_cast<size_t>(write++);
        list.listRecords[w] = list.listRecords[r];
        list.rowMetaRaw[w] = list.rowMetaRaw[r];
        list.selectedRows[w] = list.selectedRows[r];
    }
    list.listCount = write - 1;
    list.cueOffset = std::max(cue, 0);
    // A record that left the upcoming rows loses its in-playlist mark (a played mark stays).
    for (int row = list.cueOffset + 1; row <= list.listCount; ++row)
        dropped.erase(list.recordAt(row));
    for (const Index record : dropped)
        if (record >= 1 && list.library->inPlaylistMark(record) == 1)
            list.library->setInPlaylistMark(record, 0);
}

// The titles of the playlist's tail that a random track may not repeat (none while no row
// is upcoming).
QSet<QString> tailTitles(const ZuListModel& playlist, int leftRows) {
    QSet<QString> titles;
    if (playlist.cueCount() <= 0) return titles;
    const int first = std::max(randomTailStart(playlist.listCount, leftRows), 1);
    for (int row = first; row <= playlist.listCount; ++row) {
        const Index record = playlist.recordAt(row);
        if (record >= 1) titles.insert(playlist.library->title(record).toCaseFolded());
    }
    return titles;
}

// One random track of the left list whose title is not in `taken`; a drawn track as it is
// once no track could pass (or the draws ran out).
Index drawTrack(const ZuListModel& left, const std::vector<int>& tracks, const QSet<QString>& taken,
                EditPorts& ports) {
    const bool anyCanPass = std::any_of(tracks.begin(), tracks.end(), [&](int row) {
        return !taken.contains(left.library->title(left.recordAt(row)).toCaseFolded());
    });
    Index record = 0;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const auto pick = static_cast<size_t>(ports.inRange(0, std::ssize(tracks) - 1));
        record = left.recordAt(tracks[pick]);
        ports.tick();
        if (!anyCanPass || !taken.contains(left.library->title(record).toCaseFolded())) break;
    }
    return record;
}

}  // namespace

bool insertBreak(ZuListModel& playlist, bool atCue, const QString& trigger, EditPorts& ports) {
    if (atCue) playlist.listIndex(true, 1);
    if (playlist.listIndex() == 1) {
        if (ports.keepCuedTrackBeforeInsert()) return false;
        // The warning may have waited through a segue, which put the selected row on air.
        playlist.listIndex(true, 1);
    }
    int position = playlist.listIndex();
    if (position == 0) {
        playlist.listIndex(true, playlist.cueCount());
        position = playlist.cueCount() + 1;
    }
    ports.flash(1);
    const QString key = trigger.isEmpty() ? QString() : QStringLiteral("serialtrigger");
    playlist.insertRow(kBreakRow, position, true, key, trigger, false);
    return true;
}

void duplicateSelectedRows(ZuListModel& playlist, EditPorts& ports) {
    if (playlist.listIndex() <= 0) return;
    ports.flash(1);
    std::vector<Index> records;
    std::vector<QString> metas;
    int last = 0;
    for (int row = playlist.cueOffset + 1; row <= playlist.listCount; ++row) {
        if (!playlist.Selected(row)) continue;
        records.push_back(playlist.recordAt(row));
        metas.push_back(playlist.rowMetaRaw[static_cast<size_t>(row)]);
        last = row;
    }
    if (records.empty()) return;
    playlist.insertRows(records, last + 1 - playlist.cueOffset, metas, true);
    playlist.Draw();
}

bool removeSelectedRows(ZuListModel& playlist, EditPorts& ports, bool& removing) {
    // Selection flags of played rows (and of the row on air) never count.
    playlist.updateSelectionCount();
    const bool cuedRowGoes = playlist.Selected(playlist.cueOffset + 1) || playlist.listIndex() == 1;
    if (cuedRowGoes && ports.keepCuedTrack()) return false;
    if (removing) return false;
    FlagGuard guard(removing);
    // The question may have waited through a segue: the rows may have moved on meanwhile.
    playlist.updateSelectionCount();
    if (playlist.selCount < 1) return false;
    ports.flash(1, QStringLiteral("removefromPlaylist"));
    return true;
}

void removeFlashedRows(ZuListModel& playlist, const std::vector<char>& selectedAtFlash,
                       EditPorts& ports) {
    const std::size_t rows = std::min(selectedAtFlash.size(), playlist.selectedRows.size());
    std::copy_n(selectedAtFlash.begin(), rows, playlist.selectedRows.begin());
    // A segue during the flash may have put a selected row on air: it stays.
    playlist.updateSelectionCount();
    const bool wait = playlist.selCount > kWaitRows;
    if (wait) ports.showWait();
    playlist.removeSelectedRows(false, false);
    if (wait) ports.hideWait();
    playlist.listIndex(false, playlist.listIndex());
    if (playlist.listIndex() == 1) playlist.ScrollPosition = 0;
}

bool removeDuplicateRows(ZuListModel& playlist, bool noDialogs, EditPorts& ports) {
    if (!noDialogs &&
        !ports.confirm(TR::TRAreYouSureYouWantToRemoveDuplicatesFromThePlaylist_(), TR::TRRemove()))
        return false;
    ports.showWait();
    struct HideWait {
        EditPorts& ports;
        ~HideWait() { ports.hideWait(); }
    } hide{ports};

    const int count = playlist.listCount;
    const int cueAtStart = playlist.cueOffset;
    const std::vector<Index> before = recordsOf(playlist);
    // The scan reads a copy: a main-loop pass may segue (moving the cue offset) while it runs.
    std::vector<char> keep(static_cast<size_t>(count) + 1, 1);
    std::unordered_set<Index> seen;
    for (int read = 1; read <= count; ++read) {
        if ((read - 1) % kRowsPerTick == 0) {
            ports.tick();
            ports.waitProgress(QString::number(std::lround(100.0 * (read - 1) / count)) + u'%');
        }
        const Index record = before[static_cast<size_t>(read)];
        if (record >= 1 && !seen.insert(record).second && read != cueAtStart)
            keep[static_cast<size_t>(read)] = 0;
    }
    if (recordsOf(playlist) != before || playlist.cueOffset != cueAtStart)
        keep = rowsToKeep(recordsOf(playlist), playlist.listCount, playlist.cueOffset);
    if (count > 0) compact(playlist, keep);

    playlist.calculateTotalListTime();
    playlist.ScrollPosition = 0;
    playlist.listIndex(false, 0);
    playlist.Draw();
    return true;
}

void clearPlayedMarks(ZuListModel& playlist) {
    ZuListLibrary& library = *playlist.library;
    for (Index record = 1; record <= library.recordCount(); ++record)
        if (library.inPlaylistMark(record) == kPlayedMark) library.setInPlaylistMark(record, 0);
    for (int row = playlist.cueOffset + 1; row <= playlist.listCount; ++row) {
        const Index record = playlist.recordAt(row);
        if (record >= 1) library.setInPlaylistMark(record, 1);
    }
}

QString withCategory(const QString& categories, const QString& name) {
    if ((u'/' + categories + u'/').contains(u'/' + name + u'/')) return categories;
    return categories.isEmpty() ? name : categories + u'/' + name;
}

int randomTailStart(int playlistRows, int leftRows) {
    return static_cast<int>(std::trunc(playlistRows - leftRows / 2.0));
}

bool addRandomTracks(ZuListModel& left, ZuListModel& playlist, const QString& category,
                     EditPorts& ports) {
    if (left.listCount < 6) {
        ports.alert(TR::TRThisCommandRequires6ItemsInTheLibraryDisplay_());
        return false;
    }
    // Rows of a previewed playlist that are no library track (breaks, category and load
    // rows) are never drawn.
    std::vector<int> tracks;
    for (int row = 1; row <= left.listCount; ++row)
        if (left.recordAt(row) >= 1) tracks.push_back(row);
    left.listIndex(true, 0);
    playlist.listIndex(true, playlist.cueCount());
    ports.flash(2);
    if (tracks.empty()) return true;

    const QString key = category.isEmpty() ? QString() : QStringLiteral("category");
    for (int k = 1; k <= 5; ++k) {
        const Index record = drawTrack(left, tracks, tailTitles(playlist, left.listCount), ports);
        playlist.addRow(record, true, key, category, false);
        if (playlist.rowCount < playlist.cueCount())
            playlist.ScrollPosition = playlist.cueCount() - playlist.rowCount;
        playlist.Draw();
    }
    return true;
}

bool shuffleRows(ZuListModel& playlist, bool noDialogs, EditPorts& ports) {
    playlist.updateSelectionCount();
    const int selectedAtStart = playlist.listIndex();
    const bool whole = playlist.selCount < 2;
    if ((whole || playlist.Selected(playlist.cueOffset + 1)) && ports.keepCuedTrack()) return false;
    if (!noDialogs && !ports.confirm(whole ? TR::TRAreYouSureYouWantToRandomizeThePlaylist_()
                                           : TR::TRAreYouSureYouWantToRandomizeTheSelectedTracks_(),
                                     TR::TRRandomize()))
        return false;
    // Asked, and then nothing can move.
    if (playlist.cueCount() < 2) return false;
    if (selectedAtStart == 0) playlist.listIndex(false, 0);
    ports.showWait();
    struct HideWait {
        EditPorts& ports;
        ~HideWait() { ports.hideWait(); }
    } hide{ports};

    std::vector<int> rows;
    for (int row = playlist.cueOffset + 1; row <= playlist.listCount; ++row)
        if (whole || playlist.Selected(row)) rows.push_back(row);
    // Fisher-Yates: the row for each place is drawn from the places not yet settled.
    for (std::int64_t j = std::ssize(rows) - 1; j >= 1; --j) {
        const std::int64_t r = ports.inRange(0, j);
        if (r != j) playlist.swapRow(rows[static_cast<size_t>(j)], rows[static_cast<size_t>(r)]);
    }
    playlist.Draw();
    if (whole) playlist.listIndex(true, playlist.listIndex());
    return true;
}

}  // namespace playlistedits
