#include "tools/cleaner/TextCleanerRun.h"

#include <QStringList>

namespace textcleaning {
namespace {

constexpr std::int64_t kByRecord = 0;
constexpr std::int64_t kByTitle = 1;

TrackTexts readTexts(const zuDbData& db, zuDbData::Index record) {
    return {db.title(record, kByRecord), db.artist(record, kByRecord),
            db.artistLast(record, kByRecord), db.album(record, kByRecord),
            db.year(record, kByRecord)};
}

// The last name is written before the artist, as the split makes them.
void writeTexts(zuDbData& db, zuDbData::Index record, const TrackTexts& from,
                const TrackTexts& to) {
    if (to.title != from.title) db.title(record, kByRecord, to.title);
    if (to.artistLast != from.artistLast) db.artistLast(record, kByRecord, to.artistLast);
    if (to.artist != from.artist) db.artist(record, kByRecord, to.artist);
    if (to.album != from.album) db.album(record, kByRecord, to.album);
    if (to.year != from.year) db.year(record, kByRecord, to.year);
}

void describeField(QStringList& lines, const QString& before, const QString& after) {
    if (before != after)
        lines << QStringLiteral("\u201C%1\u201D \u2192 \u201C%2\u201D").arg(before, after);
}

}  // namespace

TrackTexts cleanTrack(const TrackTexts& texts, const Options& options) {
    TrackTexts out = texts;
    out.title = processText(texts.title, options);
    out.artist = processText(texts.artist, options);
    out.artistLast = processText(texts.artistLast, options);
    if (options.artistLastFirst)
        if (const auto split = splitLastFirst(out.artist, out.artistLast)) {
            out.artist = split->artist;
            out.artistLast = split->artistLast;
        }
    out.album = processText(texts.album, options);
    if (options.removeJunkYears && isJunkYear(out.year)) out.year.clear();
    return out;
}

std::vector<TrackChange> planChanges(const zuDbData& db, const Options& options,
                                     const KeepGoing& keepGoing) {
    std::vector<TrackChange> plan;
    // Record numbers are taken in title order first: cleaning a title moves the track in
    // that order, and a walk by position would then meet some tracks twice.
    const zuDbData::Index count = db.trackCount();
    for (zuDbData::Index position = 1; position <= count; ++position) {
        if (keepGoing && !keepGoing(position, count)) break;
        const zuDbData::Index record = db.trackRecord(position, kByTitle);
        if (record < 1) continue;
        const TrackTexts before = readTexts(db, record);
        TrackTexts after = cleanTrack(before, options);
        if (after != before) plan.push_back({record, before, std::move(after)});
    }
    return plan;
}

std::size_t applyChanges(zuDbData& db, const std::vector<TrackChange>& plan,
                         const KeepGoing& keepGoing) {
    std::size_t written = 0;
    const auto count = static_cast<zuDbData::Index>(plan.size());
    for (zuDbData::Index i = 0; i < count; ++i) {
        if (keepGoing && !keepGoing(i + 1, count)) break;
        const TrackChange& change = plan[static_cast<std::size_t>(i)];
        if (readTexts(db, change.record) != change.before) continue;
        writeTexts(db, change.record, change.before, change.after);
        ++written;
    }
    if (written > 0) db.libraryChanged(true);
    return written;
}

QString describePlan(const std::vector<TrackChange>& plan, zuDbData::Index trackCount) {
    constexpr qsizetype kShown = 5;
    QStringList changes;
    for (const TrackChange& c : plan) {
        describeField(changes, c.before.title, c.after.title);
        describeField(changes, c.before.artist, c.after.artist);
        describeField(changes, c.before.artistLast, c.after.artistLast);
        describeField(changes, c.before.album, c.after.album);
        describeField(changes, c.before.year, c.after.year);
        if (changes.size() > kShown) break;
    }
    if (changes.size() > kShown) {
        changes = changes.mid(0, kShown);
        changes << QStringLiteral("\u2026");
    }
    changes.prepend(
        QStringLiteral("%1 of %2 tracks will change.").arg(plan.size()).arg(trackCount));
    return changes.join(QLatin1Char('\n'));
}

}  // namespace textcleaning
