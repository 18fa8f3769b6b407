/*
 * Judges, from one reading of the deck per call, whether a position that stands still means the
 * track is over, and words the lines that tell it. The pass keeps the last position and the tick
 * its span began, and gives a verdict only once that span has outlasted kStallTicks. The text
 * functions are static and share no state with it.
 */
#include "mainwindow/onair/StallWatch.h"

#include <cmath>

#include "core/TR.h"
#include "core/encodedecode_time.h"

namespace onair {
namespace {

// "stalled at" -> "Stalled At".
QString titleCase(const QString& text) {
    QString out = text;
    bool wordStart = true;
    for (QChar& c : out) {
        if (wordStart && c.isLetter()) c = c.toUpper();
        wordStart = c.isSpace();
    }
    return out;
}

}  // namespace

StallWatch::Verdict StallWatch::pass(const StallInputs& in, std::int64_t now) {
    Verdict verdict;
    // A moving position, a first look, a clock that went backwards, or an output that hears
    // nothing start a new span.
    if (!seen_ || in.position != lastPosition_ || now < stillSince_ || in.outputLost) {
        seen_ = true;
        lastPosition_ = in.position;
        stillSince_ = now;
        return verdict;
    }
    // Exactly 128 ticks is not yet a stall: still since tick 1000, tick 1128 returns here and tick
    // 1129 is judged.
    if (now - stillSince_ <= kStallTicks) return verdict;
    stillSince_ = now;  // judged again after another full span

    const bool stalled = !in.playerLoading && !in.playerPlaying;
    if (stalled && in.position > 0 && in.duration >= 0 && !in.scriptedPlayer) {
        // Stopped at 100 s of 240 s is 140 s off and reported; stopped at 215 s it is 25 s off and
        // only segues.
        verdict.report = std::abs(in.position - in.duration) > kReportDistance;
        verdict.segue = true;
    }
    // Holds even for a player that says it plays or a scripted one: with a segue point of 200, a
    // position frozen at 198.4 gives 200.066 and ends the track.
    if (in.position + kNearSegue >= in.segueTime) verdict.segue = true;
    return verdict;
}

QStringList StallWatch::reportLines(const QString& titleAndArtist, double segueTime,
                                    double position, const QString& location) {
    using encodedecode::convertTimeSecondsToDisplay;
    return {TR::TRWarning() + ": A track stalled or ended prematurely, and may be corrupt:",
            TR::TRTrack() + ": " + titleAndArtist,
            TR::TRLength() + ": " + convertTimeSecondsToDisplay(segueTime, false, false, false),
            titleCase(TR::TRstalledAt()) + ": " +
                convertTimeSecondsToDisplay(position, false, false, false),
            TR::TRLocation() + ": " + location};
}

QString StallWatch::unreadableFromThere() {
    return QStringLiteral(
        "Cause: the file could not be read on from where its sound stopped "
        "(it was changed or damaged after the track was cued).");
}

}  // namespace onair
