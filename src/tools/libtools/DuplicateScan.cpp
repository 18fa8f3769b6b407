/*
 * Finds likely duplicates by comparing tracks that stand near each other in the track order and
 * appends the records of matching pairs to the caller's rows. scan walks the positions and hands
 * each pair of records to matches, which decides by the mode alone and keeps no state. Equal
 * titles more than ten positions apart are not compared, so the result depends on the order behind
 * trackRecord.
 */
#include "tools/libtools/DuplicateScan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "library/ZuListRows.h"
#include "library/zuDbData.h"

namespace duplicatescan {

namespace {

constexpr std::int64_t kNeighbours = 10;
constexpr double kLengthSpread = 10.0;

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Rows count from 1: after 3 rows the new record goes to index 4, so the count and the resize must
// come before the write.
void append(ZuListRows& rows, std::int64_t record) {
    ++rows.listCount;
    rows.resizeRows(rows.listCount);
    rows.listRecords[static_cast<std::size_t>(rows.listCount)] = record;
}

}  // namespace

bool matches(const zuDbData& db, std::int64_t r, std::int64_t s, Mode mode) {
    switch (mode) {
        case Mode::SimilarTitles: {
            const QString sub = db.title(s, 0);
            // The test runs one way, "Love" being found in "Love Song" but not the reverse; scan
            // meets neighbours in both roles.
            return !sub.isEmpty() && db.title(r, 0).contains(sub, Qt::CaseInsensitive);
        }
        case Mode::Titles:
            return sameText(db.title(r, 0), db.title(s, 0));
        case Mode::TitlesArtists:
            return sameText(db.displayTitleAndArtist(r, 0, false),
                            db.displayTitleAndArtist(s, 0, false));
        case Mode::TitlesArtistsLengths:
            // The bound is strict: 200.0 and 209.9 seconds match, 200.0 and 210.0 do not.
            return sameText(db.displayTitleAndArtist(r, 0, false),
                            db.displayTitleAndArtist(s, 0, false)) &&
                   std::abs(db.lengthSeconds(r, 0) - db.lengthSeconds(s, 0)) < kLengthSpread;
    }
    return false;
}

void scan(const zuDbData& db, ZuListRows& rows, Mode mode,
          const std::function<void(const QString&)>& progress) {
    // One mark per record number, so a record matching several neighbours is appended once. Rows
    // present before the call are not marked.
    std::vector<char> listed(
        static_cast<std::size_t>(std::max<std::int64_t>(0, db.recordCount())) + 1, 0);
    const auto list = [&](std::int64_t record) {
        if (record < 0 || static_cast<std::size_t>(record) >= listed.size()) return;
        char& mark = listed[static_cast<std::size_t>(record)];
        if (mark) return;
        mark = 1;
        append(rows, record);
    };
    // The text last sent in this mode, kept from one scan to the next for the program's run.
    static std::array<QString, 4> lastUpdate;
    QString& lastProgress = lastUpdate[static_cast<std::size_t>(mode)];
    // The count is read afresh at each position: the playback passes may change it.
    for (std::int64_t p = 1; p <= db.trackCount(); ++p) {
        const std::int64_t n = db.trackCount();
        // Position 37 of 300 gives 12.33, sent as "12%".
        const QString percent = QString::number(std::llround(100.0 * double(p) / double(n))) + u'%';
        if (percent != lastProgress) {
            lastProgress = percent;
            if (progress) progress(percent);
        }
        const std::int64_t r = db.trackRecord(p, 1);
        // The window is clipped at both ends: with 200 tracks, position 3 is compared with 1 to
        // 13.
        for (std::int64_t q = std::max<std::int64_t>(1, p - kNeighbours);
             q <= std::min(db.trackCount(), p + kNeighbours); ++q) {
            const std::int64_t s = db.trackRecord(q, 1);
            // The window includes the track's own position, which would match itself in the
            // equality modes.
            if (s == r || !matches(db, r, s, mode)) continue;
            list(r);
            list(s);
        }
    }
}

}  // namespace duplicatescan
