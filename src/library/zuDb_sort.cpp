// The library's stored sort orders: per-record keys cached in the record store, the rebuild
// of one order and of all of them, the comparators and the option-text mapping.
//
// A rebuild holds the store's write lock from its first read to its write-back and never
// lets events run inside: the keys are built and folded first, the work list is sorted on
// those fixed keys, and the column is written back in one step. The main-loop tick runs only
// between two orders.
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "core/CatchAll.h"
#include "core/ParallelChunks.h"
#include "core/RuntimeException.h"
#include "core/TR.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_text.h"
#include "library/SortKeyCache.h"
#include "library/SortText.h"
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

// 60 times the first ":"-separated part plus the second ("3:25.50" is 205.5).
double timeTextSeconds(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) return 60 * number(text);
    QStringView second = QStringView(text).sliced(colon + 1);
    const qsizetype next = second.indexOf(u':');
    if (next >= 0) second = second.first(next);
    return 60 * number(text.left(colon)) + zuDbData::leadingNumber(second);
}

int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

}  // namespace

void zuDb::buildSortKey(Record& r, std::int64_t mode) {
    const auto& f = r.song;
    const QString tab(QChar(u'\t'));
    const QString artistSort = leftTrimmed(f[kArtistLast] + u' ' + f[kArtist]);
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
        case 8: {
            const QString& segue = f[kSegueTime];
            const QString& cue = f[kCueinTime];
            if (segue == u"Native") {
                r.scTime = 0.0000069;
                break;
            }
            double t = timeTextSeconds(segue);
            if (!cue.isEmpty() && cue != u"00:00.00") t -= timeTextSeconds(cue);
            r.scTime = t > 0 ? t : 0.00001;
            break;
        }
        case 10:
            r.scDate = 12623040000.0 - number(r.uniqueTrackID);
            break;
        default:
            break;
    }
}

void zuDb::sortDatabaseNew(std::int64_t mode) {
    if (mode < 0 || mode > 20) {
        throw OutOfBoundsException(QStringLiteral("sortSemaphore(%1) is outside 0..20").arg(mode));
    }
    auto& guard = sortSemaphore[static_cast<size_t>(mode)];
    if (guard.exchange(true)) return;
    int stage = 0;
    qsizetype entries = 0;
    try {
        // Modes without a key (0, 4, 5, 11..20) read nothing that could be out of order.
        if (keyedMode(mode)) {
            WriteLock lock(*this);
            stage = 1;
            const bool numeric = numericMode(mode);
            // The text keys' folded forms; the time order breaks ties by the title key.
            const int slot = mode == 8 ? SortKeyCache::slotOf(1) : SortKeyCache::slotOf(mode);
            auto& column = dissort_[static_cast<size_t>(mode)];
            struct Entry {
                std::int32_t record;
                SortText::Prefix prefix;  // SortText::foldedPrefix of *text
                double number;
                const QString* text;  // folded text key; for the time order the title key
            };
            std::vector<Entry> work;
            work.reserve(static_cast<size_t>(std::max<Index>(totalTrackCount_, 0)));
            Index highest = -1;
            for (Index p = 1; p <= totalTrackCount_; ++p) {
                const std::int32_t r = column[static_cast<size_t>(p)];
                work.push_back({r, 0, 0, nullptr});
                entries = static_cast<qsizetype>(work.size());
                stage = 2;
                if (!hasRecord(r)) throw OutOfBoundsException(QStringLiteral("record %1").arg(r));
                highest = std::max<Index>(highest, r);
            }

            // The keys, built where not built, in record order: records lie far apart in
            // memory, and reading them in order is what keeps this pass short. Each record's
            // keys are its own, so a large library builds them on several threads.
            stage = 3;
            const size_t bound = static_cast<size_t>(highest + 1);
            std::vector<Record*> present(bound, nullptr);
            for (const Entry& e : work) present[static_cast<size_t>(e.record)] = &rec(e.record);
            std::vector<double> numbers(numeric ? bound : 0, 0);
            std::vector<const QString*> texts(slot >= 0 ? bound : 0, nullptr);
            if (slot >= 0) sortKeys_.cover(slot, highest);
            auto textKey = [&](Record& record) -> QString& {
                return mode == 1   ? record.scTitle
                       : mode == 2 ? record.scArtist
                       : mode == 7 ? record.scAlbum
                                   : record.scYear;
            };
            auto numberKey = [&](const Record& record) -> double {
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
            };
            // Threads pay off only where keys are missing (the first sort after a load); kept
            // keys are only looked up.
            size_t missing = 0;
            for (Record* record : present) {
                if (record == nullptr) continue;
                if (numeric ? numberKey(*record) == 0 : textKey(*record).isEmpty()) ++missing;
            }
            const size_t chunk = missing >= kParallelKeys ? kParallelKeys : bound + 1;
            const bool keysBuilt = parallel::forChunks(
                "zuDb.sortDatabaseNew", bound,
                [&](size_t from, size_t to) {
                    for (size_t r = from; r < to; ++r) {
                        if (present[r] == nullptr) continue;
                        Record& record = *present[r];
                        if (numeric) {
                            double key = numberKey(record);
                            if (key == 0) {
                                buildSortKey(record, mode);
                                key = numberKey(record);
                            }
                            numbers[r] = key;
                            if (mode == 8)
                                texts[r] =
                                    &sortKeys_.folded(slot, static_cast<Index>(r), record.scTitle);
                        } else {
                            QString& key = textKey(record);
                            if (key.isEmpty()) buildSortKey(record, mode);
                            texts[r] = &sortKeys_.folded(slot, static_cast<Index>(r), key);
                        }
                    }
                },
                chunk);
            if (!keysBuilt)
                throw RuntimeException(QStringLiteral("the sort keys could not be built"));

            // Order test in position order, on the keys alone.
            auto compareText = [](const Entry& a, const Entry& b) {
                if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
                return SortText::compareFolded(*a.text, *b.text);
            };
            bool disorder = false;
            for (size_t i = 0; i < work.size(); ++i) {
                Entry& e = work[i];
                const size_t r = static_cast<size_t>(e.record);
                if (numeric) e.number = numbers[r];
                if (slot >= 0) {
                    e.text = texts[r];
                    e.prefix = sortKeys_.prefix(slot, e.record);
                }
                if (disorder || i == 0) continue;
                const Entry& previous = work[i - 1];
                disorder = numeric ? previous.number > e.number : compareText(previous, e) > 0;
            }
            // A numeric column's first key is tested against 0 as the previous key.
            if (numeric && !work.empty() && work.front().number < 0) disorder = true;
            if (disorder) {
                stage = 4;
                // Sorted in runs side by side and merged: the result of one stable sort.
                bool sorted = false;
                if (numeric) {
                    sorted = parallel::stableSort("zuDb.sortDatabaseNew", work,
                                                  [&](const Entry& a, const Entry& b) {
                                                      if (a.number != b.number)
                                                          return a.number < b.number;
                                                      return mode == 8 && compareText(a, b) < 0;
                                                  });
                } else {
                    sorted = parallel::stableSort(
                        "zuDb.sortDatabaseNew", work,
                        [&](const Entry& a, const Entry& b) { return compareText(a, b) < 0; });
                }
                if (!sorted)
                    throw RuntimeException(QStringLiteral("the order could not be sorted"));
                stage = 5;
                for (size_t i = 0; i < work.size(); ++i) column[i + 1] = work[i].record;
                ++sortWriteBacks_;
            }
        }
    } catch (const std::exception& e) {
        guard.store(false);
        encodedecode::ReportError(
            QStringLiteral("zuDb.sortDatabaseNew Sort: %1 Part: %2 si: %3 ttc: %4")
                .arg(mode)
                .arg(stage)
                .arg(entries - 1)
                .arg(totalTrackCount_),
            &e, false);
        return;
    }
    guard.store(false);
}

void zuDb::sortDatabase(std::int64_t mode) {
    catchAll("zuDb.sortDatabase", [&] {
        if (totalTrackCount_ <= 1) return;
        std::vector<std::int64_t> modes;
        if (mode == -1) {
            modes = {10, 6, 8, 3, 9, 7, 2, 1};
        } else {
            modes = {mode};
        }
        const double step = 100.0 / static_cast<double>(modes.size());
        double sum = 0;
        for (const std::int64_t m : modes) {
            sortDatabaseNew(m);
            sum += step;
            if (onWorkerThread()) continue;
            const bool waitShown = Seam<LibraryProgressUi>::get().waitActive();
            if (waitShown || encodedecode::startingup()) {
                // The tick between two orders keeps playback going; events are not pumped.
                const long percent = std::lround(sum / 10) * 10;
                Seam<LibraryProgressUi>::get().updateProgress(QString::number(percent) + u'%');
                Seam<LibraryWindowUi>::get().mainloop();
            }
        }
        libraryChanged(true);
    });
}

// ---- Comparators ----

namespace {

template <class Key>
std::int64_t threeWay(const Key& a, const Key& b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace

#define KELVARA_TEXT_COMPARATOR(name, field)                        \
    std::int64_t zuDb::name(Index a, Index b) const {               \
        const QString ka = hasRecord(a) ? rec(a).field : QString(); \
        const QString kb = hasRecord(b) ? rec(b).field : QString(); \
        return sign(SortText::compare(ka, kb));                     \
    }
#define KELVARA_NUMBER_COMPARATOR(name, field)                                             \
    std::int64_t zuDb::name(Index a, Index b) const {                                      \
        return threeWay(hasRecord(a) ? rec(a).field : 0, hasRecord(b) ? rec(b).field : 0); \
    }

KELVARA_TEXT_COMPARATOR(sortData_Title, scTitle)
KELVARA_TEXT_COMPARATOR(sortData_Artist, scArtist)
KELVARA_TEXT_COMPARATOR(sortData_Album, scAlbum)
KELVARA_TEXT_COMPARATOR(sortData_Year, scYear)
KELVARA_NUMBER_COMPARATOR(sortData_BPM, scBPM)
KELVARA_NUMBER_COMPARATOR(sortData_Date, scDate)

std::int64_t zuDb::sortData_Plays(Index a, Index b) const {
    return threeWay(hasRecord(a) ? rec(a).scPlays : std::int64_t{0},
                    hasRecord(b) ? rec(b).scPlays : std::int64_t{0});
}

std::int64_t zuDb::sortData_Time(Index a, Index b) const {
    const std::int64_t byTime =
        threeWay(hasRecord(a) ? rec(a).scTime : 0.0, hasRecord(b) ? rec(b).scTime : 0.0);
    return byTime != 0 ? byTime : sortData_Title(a, b);
}

#undef KELVARA_TEXT_COMPARATOR
#undef KELVARA_NUMBER_COMPARATOR

std::int64_t zuDb::sortLibMode(const QString& optionText) {
    auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const QString text = optionText.isEmpty() ? TR::TRbyTitle() : optionText;
    if (same(text, TR::TRbyTitle())) return 1;
    if (same(text, TR::TRbyArtist())) return 2;
    if (same(text, TR::TRbyBPM())) return 3;
    if (same(text, TR::TRbyPlays())) return 6;
    if (same(text, TR::TRbyAlbum())) return 7;
    if (same(text, TR::TRbyTime())) return 8;
    if (same(text, TR::TRbyYear())) return 9;
    if (same(text, TR::TRbyDate())) return 10;
    return 1;
}
