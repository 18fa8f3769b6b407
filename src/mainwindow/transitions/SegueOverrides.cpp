#include "mainwindow/transitions/SegueOverrides.h"

#include "core/encodedecode_time.h"
#include "library/zuDbData.h"
#include "mainwindow/transitions/PlaylistQueue.h"
#include "mainwindow/transitions/TrackTransitionDeck.h"
#include "playback/TrackSpan.h"

namespace SegueOverrides {
namespace {

constexpr std::int64_t kFadeBacktime = 3;
constexpr std::int64_t kFadeEarlyStart = 4;
constexpr double kLead = 0.1;  // the next segue comes a tenth of a second before the point

bool isNative(const QString& segueTime) {
    return segueTime.compare(QLatin1String("native"), Qt::CaseInsensitive) == 0;
}

QString timeText(double seconds) {
    return encodedecode::convertTimeSecondsToDisplay(seconds, false, false, false);
}

// The intro of the row after, in seconds from its cue-in; a row without an intro counts the
// starting deck's whole length.
double followingIntro(const TransitionDeck& next, const zuDbData& db, std::int64_t after) {
    const QString intro = db.introTime(after, 0).trimmed();
    if (intro.isEmpty() || intro == QLatin1String(":00")) return next.length();
    return db.introTimeSecondsREL(after, 0);
}

void voiceOverOrBacktime(TransitionDeck& next, const zuDbData& db, std::int64_t record,
                         std::int64_t after) {
    const double intro = followingIntro(next, db, after);
    if (db.isVoiceOver(record, 0)) {
        const std::int64_t onDeck = next.dbRecord();
        const double end =
            isNative(db.segueTime(onDeck, 0)) ? next.length() : db.segueTimeSeconds(onDeck, 0);
        next.setLengthSegueTimeOverride(end - intro - kLead);
        return;
    }
    if (db.fadeOverride(record, 0) == kFadeBacktime && !isNative(db.segueTime(record, 0))) {
        double point = next.length() - intro;
        if (next.lengthSegueTime() > point) point = next.lengthSegueTime();
        next.setLengthSegueTimeOverride(point - kLead);
    }
}

// The row after starts its cue-in earlier, over the end of this track. A cue-in as long as
// what this track plays from its start would leave it nothing to play alone: the next segue
// would be due at once, so the track keeps its own segue point.
void earlyStart(TransitionDeck& next, const zuDbData& db, std::int64_t after) {
    const double point = next.lengthSegueTime() - db.cueinTimeSeconds(after, 0);
    if (trackspan::playsFrom(next.cueMark(), point)) next.setLengthSegueTimeOverride(point);
}

}  // namespace

void chapterCycle(TransitionDeck& next, zuDbData& db, std::int64_t record) {
    if (record <= 0 || !db.chapterCycle(record, 0, 0)) return;
    const std::int64_t last = static_cast<std::int64_t>(db.chapters(record, 0).size()) - 1;
    std::int64_t chapter = db.chapterCue(record, 0, 0);
    // An index left beyond the chapters (they were edited since) starts them over.
    if (chapter < 0 || chapter > last) chapter = 0;
    const auto endOf = [&](std::int64_t c) {
        return c >= last ? next.length() : db.chapterTimeSeconds(record, c + 1, 0);
    };
    // A chapter that plays nothing (the next one starts at its time, or before it) is passed
    // over: it would end the track as soon as it started. When none plays, the track plays
    // as it is.
    std::int64_t tried = 0;
    while (!trackspan::playsFrom(db.chapterTimeSeconds(record, chapter, 0), endOf(chapter))) {
        if (++tried > last) return;
        chapter = chapter >= last ? 0 : chapter + 1;
    }
    const double start = db.chapterTimeSeconds(record, chapter, 0);
    const double end = endOf(chapter);
    db.cueinTime(record, 0, timeText(start));
    db.segueTime(record, 0, timeText(end));
    next.setCueMark(start);
    next.cueToMark();
    next.showPosition();
    db.chapterCue(record, 0, 0, chapter + 1 > last ? 0 : chapter + 1);
}

void apply(TransitionDeck& next, zuDbData& db, const PlaylistQueue& queue,
           std::optional<double> longestPlay) {
    const std::int64_t record = queue.CuedRecord(1);
    const std::int64_t after = queue.CuedRecord(2);
    if (record > 0 && after >= 1) voiceOverOrBacktime(next, db, record, after);
    if (longestPlay &&
        trackspan::limitApplies(*longestPlay, next.cueMark(), next.lengthSegueTime()))
        next.setLengthSegueTimeOverride(*longestPlay);
    if (after > 0 && db.fadeOverride(after, 0) == kFadeEarlyStart) earlyStart(next, db, after);
}

}  // namespace SegueOverrides
