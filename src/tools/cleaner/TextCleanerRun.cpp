/*
 * Carries the text rules to the library's records. cleanLibrary walks the positions, cleanPosition
 * turns a position into a record and does the reading and writing, and cleanTrack works on plain
 * copies in between without touching the database.
 */
#include "tools/cleaner/TextCleanerRun.h"

namespace textcleaning {
namespace {

constexpr std::int64_t kByRecord = 0;
constexpr std::int64_t kByTitle = 1;

TrackTexts readTexts(const zuDbData& db, zuDbData::Index record) {
    return {db.title(record, kByRecord), db.artist(record, kByRecord),
            db.artistLast(record, kByRecord), db.album(record, kByRecord),
            db.year(record, kByRecord)};
}

}  // namespace

TrackTexts cleanTrack(const TrackTexts& texts, const Options& options) {
    TrackTexts out = texts;
    out.title = processText(texts.title, options);
    out.artist = processText(texts.artist, options);
    out.artistLast = processText(texts.artistLast, options);
    // The split looks at the cleaned names. With trimming on, "Smith, Anna " has lost its last
    // space by now and is split; with it off, that space prevents the split.
    if (options.artistLastFirst)
        if (const auto split = splitLastFirst(out.artist, out.artistLast)) {
            out.artist = split->artist;
            out.artistLast = split->artistLast;
        }
    out.album = processText(texts.album, options);
    if (options.removeJunkYears && isJunkYear(out.year)) out.year.clear();
    return out;
}

// Every text is written back, changed or not, the last name before the artist as the split
// makes them; the year is written only when it is emptied.
void cleanPosition(zuDbData& db, zuDbData::Index position, const Options& options) {
    // From here on the record number is used, not the position, so a rewritten title can't
    // redirect the remaining writes to another track.
    const zuDbData::Index record = db.trackRecord(position, kByTitle);
    if (record < 1) return;
    const TrackTexts before = readTexts(db, record);
    const TrackTexts after = cleanTrack(before, options);
    db.title(record, kByRecord, after.title);
    db.artistLast(record, kByRecord, after.artistLast);
    db.artist(record, kByRecord, after.artist);
    db.album(record, kByRecord, after.album);
    if (after.year != before.year) db.year(record, kByRecord, after.year);
}

zuDbData::Index cleanLibrary(zuDbData& db, const Options& options, const KeepGoing& keepGoing) {
    zuDbData::Index position = 1;
    for (; position <= db.trackCount(); ++position) {
        if (keepGoing && !keepGoing(position, db.trackCount())) break;
        cleanPosition(db, position, options);
    }
    // The position stands one past the last one handled: a stop at 5 gives 4, a full walk of 10
    // gives 10, an empty library 0.
    return position - 1;
}

}  // namespace textcleaning
