/*
 * Polls the deck on air, parses its cue sheet when the record changes, and then turns each
 * sub-track the follower returns into a log entry and a display line. The line is kept with its
 * record, so albumShown answers for that track alone.
 */
#include "mainwindow/onair/CueSheetWindow.h"

#include "core/encodedecode_time.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/PlayLog.h"
#include "mainwindow/form1.h"
#include "playback/AVEngine.h"

namespace onair {

void CueSheetWindow::halfSecond() {
    Controler* deck = w_.DeckCurrent;
    if (!deck || !zuDbMod::hasZuData()) return;
    const std::int64_t record = deck->dbRecord();
    if (record != lastCueSheetRecord_) {
        lastCueSheetRecord_ = record;
        // The shown line belongs to the track that was on air.
        shownRecord_ = 0;
        shownLine_.clear();
        const QString text = deck->hasHost() ? deck->host().cueSheet[deck->Channel] : QString();
        const std::optional<bool> found = follower_.parse(text);
        // Empty text means no sheet; when the parse gives no verdict on other text, the earlier
        // answer stands.
        if (text.isEmpty())
            lastCueSheetAvailable_ = false;
        else if (found)
            lastCueSheetAvailable_ = *found;
    }
    if (!lastCueSheetAvailable_) return;
    for (const cuesheet::SubTrack& sub : follower_.follow(w_.movieticks, deck->lengthSegueTime()))
        take(sub, record);
}

void CueSheetWindow::take(const cuesheet::SubTrack& sub, std::int64_t record) {
    // Record 0 is the scratch entry that logSong(0) logs, so its fields are filled first.
    zuDb& db = zuDbMod::zuData();
    db.title(0, 0, sub.title);
    db.artist(0, 0, sub.artist);
    db.album(0, 0, sub.album);
    db.categories(0, 0, QString());
    db.segueTime(0, 0, encodedecode::convertTimeSecondsToDisplay(sub.length));
    PlayLog::instance().logSong(0);
    // Set before displayCurrent, so that a refresh asking albumShown gets the new line.
    shownRecord_ = record;
    shownLine_ = cuesheet::nowPlayingLine(db.title(0, 0), db.artist(0, 0), db.album(0, 0));
    w_.displayCurrent();
}

QString CueSheetWindow::albumShown(std::int64_t record) const {
    // Record 0 is excluded because shownRecord_ is also 0 while nothing is shown.
    return record == shownRecord_ && record != 0 ? shownLine_ : QString();
}

}  // namespace onair
