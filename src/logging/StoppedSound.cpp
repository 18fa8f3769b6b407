#include "logging/StoppedSound.h"

#include <QStringList>
#include <algorithm>

#include "core/TR.h"
#include "core/encodedecode_time.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "playback/MyPlayer.h"

namespace stoppedsound {

namespace {
// A length no further than the start by this much gave no sound from there.
constexpr double kNoSound = 0.05;
}  // namespace

// A failed background open reads as a negative length, and a start at or past the end of a
// known length gives no sound from there. A player whose data stopped decoding has its length
// moved to where its sound stopped, and stands there once the sound before it has played. A
// length of 0 alone is a player that has not learnt it yet (a stream that connects).
Stop of(MyPlayer* player, double from) {
    if (!player || player->isPlaying()) return {};
    const double length = player->GetDuration();
    const bool noSoundFromStart = length <= from + kNoSound;
    if (length < 0 || (length > 0 && noSoundFromStart))
        return {Stop::Kind::NeverBegan, std::max(0.0, from)};
    if (!player->readStopped()) return {};
    if (noSoundFromStart) return {Stop::Kind::NeverBegan, std::max(0.0, from)};
    return {Stop::Kind::StoppedShort, length};
}

void tell(const QString& who, std::int64_t record, const Stop& stop) {
    if (!stop.failed() || !zuDbMod::hasZuData()) return;
    const zuDb& library = zuDbMod::zuData();
    const QString title = library.displayTitleAndArtist(record, 0, false);
    const QString location = library.filepathDisplayed(record, 0);
    QStringList lines;
    if (stop.kind == Stop::Kind::NeverBegan) {
        lines << TR::TRWarning() + QStringLiteral(": ") + who +
                     QStringLiteral(" could not be played:")
              << TR::TRTrack() + QStringLiteral(": ") + title
              << TR::TRLocation() + QStringLiteral(": ") + location
              << QStringLiteral(
                     "Cause: its file gave no sound from where it was to start (the "
                     "file is cut short or damaged).");
    } else {
        lines << TR::TRWarning() + QStringLiteral(": ") + who +
                     QStringLiteral(" stopped where its sound stopped:")
              << TR::TRTrack() + QStringLiteral(": ") + title
              << QStringLiteral("Stopped At: ") +
                     encodedecode::convertTimeSecondsToDisplay(stop.at, false, false, false)
              << TR::TRLocation() + QStringLiteral(": ") + location
              << QStringLiteral(
                     "Cause: the file could not be read on from where its sound "
                     "stopped (it was cut short, written over or damaged as it "
                     "played).");
    }
    report1::instance().logLineWithTimeStamp(lines.join(QLatin1Char('\n')));
}

}  // namespace stoppedsound
