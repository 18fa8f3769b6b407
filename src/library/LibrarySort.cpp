#include "library/LibrarySort.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "core/ParallelChunks.h"
#include "core/RuntimeException.h"
#include "core/WallClock1904.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "library/seams/LibraryProgressUi.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"

namespace {

enum Column {
    kTitle = 1,
    kArtist = 2,
    kArtistLast = 3,
    kSegueTime = 5,
    kCueinTime = 7,
    kAlbum = 9,
    kYear = 10,
    kBpm = 11,
    kPlaycount = 14,
};

// Re-entrance guard per mode 0..20, for the program's life.
std::array<std::atomic<bool>, 21> sortSemaphore{};

// Missing keys from which the first sort after a load builds them on several threads.
constexpr size_t kParallelKeys = 8192;

bool numericMode(std::int64_t mode) { return mode == 3 || mode == 6 || mode == 8 || mode == 10; }

bool keyedMode(std::int64_t mode) {
    return std::find(zuDbData::kMaintainedSortModes.begin(), zuDbData::kMaintainedSortModes.end(),
                     mode) != zuDbData::kMaintainedSortModes.end();
}

bool onWorkerThread() {
    const auto* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() != app->thread();
}

QString leftTrimmed(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    return text.mid(i);
}

QString withoutFirstThe(QString text) {
    const qsizetype at = text.indexOf(QStringLiteral("The "));
    if (at >= 0) text.remove(at, 4);
    return text;
}

double number(const QString& text) { return zuDbData::leadingNumber(text); }

// The record's kept key of a text order, and of a numeric one (0: not built).
template <class Record>
QString& textKey(Record& record, std::int64_t mode) {
    return mode == 1   ? record.scTitle
           : mode == 2 ? record.scArtist
           : mode == 7 ? record.scAlbum
                       : record.scYear;
}

template <class Record>
double numberKey(const Record& record, std::int64_t mode) {
    switch (mode) {
        case 3:
            return record.scBPM;
        case 6:
            return static_cast<double>(record.scPlays);
        case 8:
            return record.scTime;
        default:
            return record.scDate;
    }
}

}  // namespace

void LibrarySort::buildKey(Index record, std::int64_t mode) {
    zuDb::Record& r = db_.rec(record);
    const auto& f = r.song;
    constexpr QChar tab(u'\t');
    // Only the text orders name the artist; the numeric keys are built without the text.
    const QString artistSort =
        numericMode(mode) ? QString() : leftTrimmed(f[kArtistLast] + u' ' + f[kArtist]);
    switch (mode) {
        case 1:
            r.scTitle = encodedecode::filterPunctuation(
                f[kTitle] + tab + withoutFirstThe(artistSort), true);
            break;
        case 2:
            r.scArtist = encodedecode::filterPunctuation(
                withoutFirstThe(artistSort + tab + f[kAlbum] + tab + f[kTitle]), true);
            break;
        case 7:
            r.scAlbum = encodedecode::filterPunctuation(
                (f[kAlbum].isEmpty() ? SortText::sortsLast() : f[kAlbum]) + tab + artistSort + tab +
                    f[kTitle],
                true);
            break;
        case 9: {
            const QString year = f[kYear].isEmpty()
                                     ? SortText::sortsLast()
                                     : QString::number(9999 - number(f[kYear]), 'g', 17);
            r.scYear = year + tab + artistSort + tab + f[kTitle];
            break;
        }
        case 3: {
            const double bpm = number(f[kBpm]);
            r.scBPM = bpm == 0 ? 9999 : bpm;
            break;
        }
        case 6:
            r.scPlays = 99999 - static_cast<std::int64_t>(std::trunc(number(f[kPlaycount])));
            break;
        case 8:
            // The same length the list shows, through the one reading of the time texts.
            r.scTime = zuDbData::playingLength(f[kSegueTime], f[kCueinTime]);
            break;
        case 10:
            r.scDate = 12623040000.0 - wallclock1904::idSeconds(r.uniqueTrackID);
            break;
        default:
            break;
    }
}

bool LibrarySort::rebuild(std::int64_t mode) {
    if (mode < 0 || mode > 20) {
        throw OutOfBoundsException(QStringLiteral("sortSemaphore(%1) is outside 0..20").arg(mode));
    }
    auto& guard = sortSemaphore[static_cast<size_t>(mode)];
    if (guard.exchange(true)) return false;
    Progress progress;
    try {
        // Modes without a key (0, 4, 5, 11..20) read nothing that could be out of order.
        if (keyedMode(mode)) {
            zuDb::WriteLock lock(db_);
            rebuildHeld(mode, progress);
        }
    } catch (const std::exception& e) {
        guard.store(false);
        encodedecode::ReportError(
            QStringLiteral("zuDb.sortDatabaseNew Sort: %1 Part: %2 si: %3 ttc: %4")
                .arg(mode)
                .arg(progress.stage)
                .arg(progress.entries - 1)
                .arg(db_.totalTrackCount_),
            &e, false);
        return false;
    }
    guard.store(false);
    return true;
}

void LibrarySort::rebuildHeld(std::int64_t mode, Progress& progress) {
    progress.stage = 1;
    auto& column = db_.dissort_[static_cast<size_t>(mode)];
    Index highest = -1;
    std::vector<Entry> work = collect(column, progress, highest);
    progress.stage = 3;
    keyEntries(mode, work, highest);
    if (!inOrder(mode, work)) {
        progress.stage = 4;
        if (!sortEntries(mode, work))
            throw RuntimeException(QStringLiteral("the order could not be sorted"));
        progress.stage = 5;
        for (size_t i = 0; i < work.size(); ++i) column[i + 1] = work[i].record;
        ++writeBacks_;
    }
}

std::vector<LibrarySort::Entry> LibrarySort::collect(const std::vector<std::int32_t>& column,
                                                     Progress& progress, Index& highest) const {
    std::vector<Entry> work;
    work.reserve(static_cast<size_t>(std::max<Index>(db_.totalTrackCount_, 0)));
    for (Index p = 1; p <= db_.totalTrackCount_; ++p) {
        const std::int32_t r = column[static_cast<size_t>(p)];
        work.push_back({r, 0, 0, nullptr});
        progress.entries = static_cast<qsizetype>(work.size());
        progress.stage = 2;
        if (!db_.hasRecord(r)) throw OutOfBoundsException(QStringLiteral("record %1").arg(r));
        highest = std::max<Index>(highest, r);
    }
    return work;
}

void LibrarySort::keyEntries(std::int64_t mode, std::vector<Entry>& work, Index highest) {
    const bool numeric = numericMode(mode);
    // The text keys' folded forms; the time order breaks ties by the title key.
    const int slot = mode == 8 ? SortKeyCache::slotOf(1) : SortKeyCache::slotOf(mode);
    // The keys, built where not built, in record order: records lie far apart in memory,
    // and reading them in order is what keeps this pass short. Each record's keys are its
    // own, so a large library builds them on several threads.
    const size_t bound = static_cast<size_t>(highest + 1);
    std::vector<zuDb::Record*> present(bound, nullptr);
    for (const Entry& e : work) present[static_cast<size_t>(e.record)] = &db_.rec(e.record);
    std::vector<double> numbers(numeric ? bound : 0, 0);
    std::vector<const QString*> texts(slot >= 0 ? bound : 0, nullptr);
    if (slot >= 0) keys_.cover(slot, highest);
    // Threads pay off only where keys are missing (the first sort after a load); kept keys
    // are only looked up.
    size_t missing = 0;
    for (zuDb::Record* record : present) {
        if (record == nullptr) continue;
        if (numeric ? numberKey(*record, mode) == 0 : textKey(*record, mode).isEmpty()) ++missing;
    }
    const size_t chunk = missing >= kParallelKeys ? kParallelKeys : bound + 1;
    const bool keysBuilt = parallel::forChunks(
        "zuDb.sortDatabaseNew", bound,
        [&](size_t from, size_t to) {
            for (size_t r = from; r < to; ++r) {
                if (present[r] == nullptr) continue;
                zuDb::Record& record = *present[r];
                const auto index = static_cast<Index>(r);
                if (numeric) {
                    double key = numberKey(record, mode);
                    if (key == 0) {
                        buildKey(index, mode);
                        key = numberKey(record, mode);
                    }
                    numbers[r] = key;
                    if (mode == 8) texts[r] = &keys_.folded(slot, index, record.scTitle);
                } else {
                    QString& key = textKey(record, mode);
                    if (key.isEmpty()) buildKey(index, mode);
                    texts[r] = &keys_.folded(slot, index, key);
                }
            }
        },
        chunk);
    if (!keysBuilt) throw RuntimeException(QStringLiteral("the sort keys could not be built"));

    for (Entry& e : work) {
        const size_t r = static_cast<size_t>(e.record);
        if (numeric) e.number = numbers[r];
        if (slot >= 0) {
            e.text = texts[r];
            e.prefix = keys_.prefix(slot, e.record);
        }
    }
}

int LibrarySort::compareText(const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    return SortText::compareFolded(*a.text, *b.text);
}

bool LibrarySort::inOrder(std::int64_t mode, const std::vector<Entry>& work) {
    const bool numeric = numericMode(mode);
    // A numeric column's first key is tested against 0 as the previous key.
    if (numeric && !work.empty() && work.front().number < 0) return false;
    for (size_t i = 1; i < work.size(); ++i) {
        const Entry& previous = work[i - 1];
        const Entry& e = work[i];
        if (numeric ? previous.number > e.number : compareText(previous, e) > 0) return false;
    }
    return true;
}

bool LibrarySort::sortEntries(std::int64_t mode, std::vector<Entry>& work) {
    // Sorted in runs side by side and merged: the result of one stable sort.
    if (numericMode(mode)) {
        return parallel::stableSort("zuDb.sortDatabaseNew", work,
                                    [&](const Entry& a, const Entry& b) {
                                        if (a.number != b.number) return a.number < b.number;
                                        return mode == 8 && compareText(a, b) < 0;
                                    });
    }
    return parallel::stableSort("zuDb.sortDatabaseNew", work, [](const Entry& a, const Entry& b) {
        return compareText(a, b) < 0;
    });
}

bool LibrarySort::rebuildOrders(std::int64_t mode) {
    if (db_.totalTrackCount_ <= 1) return true;
    std::vector<std::int64_t> modes;
    if (mode == -1) {
        modes = {10, 6, 8, 3, 9, 7, 2, 1};
    } else {
        modes = {mode};
    }
    const double step = 100.0 / static_cast<double>(modes.size());
    double sum = 0;
    bool checked = true;
    for (const std::int64_t m : modes) {
        checked = rebuild(m) && checked;
        sum += step;
        if (onWorkerThread()) continue;
        const bool waitShown = Seam<LibraryProgressUi>::get().waitActive();
        if (waitShown || encodedecode::startingup()) {
            // Between two orders the window and playback are served.
            Seam<LibraryWindowUi>::get().doEvents(16);
            const long percent = std::lround(sum / 10) * 10;
            Seam<LibraryProgressUi>::get().updateProgress(QString::number(percent) + u'%');
            Seam<LibraryWindowUi>::get().mainloop();
        }
    }
    // A run through the orders leaves the library marked changed, whether or not an order
    // moved, so that it is saved with its orders.
    db_.libraryChanged(true);
    return checked;
}

void LibrarySort::rebuildOrdersAfterLoad() {
    // A load that changed what it read (duplicates merged, damaged records rebuilt) holds
    // records that are not the file's bytes: the note of those bytes says nothing of them.
    // Nor is a note written of a file that was not loaded whole (read in part from damage).
    const QByteArray stamp =
        db_.libraryChanged() || !db_.libraryLoadedWhole() ? QByteArray() : db_.databaseFileStamp_;
    const Index tracks = db_.totalTrackCount_;
    if (librarysortmark::holds(stamp, tracks)) {
        // The noted orders stand; the run counts as one through every order.
        buildKeys();
        if (tracks > 1) db_.libraryChanged(true);
        return;
    }
    const std::uint64_t writtenBefore = writeBacks_;
    if (rebuildOrders(-1) && writeBacks_ == writtenBefore && tracks > 1)
        librarysortmark::store(stamp, tracks);
}

void LibrarySort::buildKeys() {
    zuDb::WriteLock lock(db_);
    Progress progress;
    Index highest = -1;
    // Every order holds the same records: those of the title order, each keyed once, in
    // record order, on several threads.
    const std::vector<Entry> work = collect(db_.dissort_[1], progress, highest);
    std::vector<char> listed(static_cast<size_t>(highest + 1), 0);
    for (const Entry& e : work) listed[static_cast<size_t>(e.record)] = 1;
    const bool built = parallel::forChunks(
        "zuDb.sortDatabaseNew", listed.size(),
        [&](size_t from, size_t to) {
            for (size_t r = from; r < to; ++r) {
                if (listed[r] == 0) continue;
                const auto record = static_cast<Index>(r);
                zuDb::Record& keys = db_.rec(record);
                for (const int mode : zuDbData::kMaintainedSortModes) {
                    const bool missing = numericMode(mode) ? numberKey(keys, mode) == 0
                                                           : textKey(keys, mode).isEmpty();
                    if (missing) buildKey(record, mode);
                }
            }
        },
        kParallelKeys);
    if (!built) throw RuntimeException(QStringLiteral("the sort keys could not be built"));
}
