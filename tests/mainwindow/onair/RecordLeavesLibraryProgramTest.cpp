// The record of the track on air leaves the library (removed from a deck's track menu, or
// missing from a reloaded or synced library), on the program as main() builds it: the track
// plays on, to its end, and the next track is not started at once.
#include <gtest/gtest.h>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/AudioTestWav.h"
#include "playback/MyPlayer.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

TEST(RecordLeavesLibraryProgram, TheTrackOnAirPlaysOnToItsEnd) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    zuDb& db = zuDbMod::zuData();
    std::vector<std::int64_t> tracks;
    for (const char* name : {"on air.wav", "next.wav"}) {
        const QString path = opened.data.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(audiotest::writeSine(path, 440, 0.5f, 60, 8000, 1));
        const std::int64_t r = db.newRecord();
        db.UniqueID(r, 0, QStringLiteral("ID-") + QString::fromLatin1(name));
        db.filepath(r, 0, path);
        db.title(r, 0, QString::fromLatin1(name));
        db.segueTime(r, 0, QStringLiteral("00:50.00"));
        tracks.push_back(r);
    }
    db.sortDatabase(-1);
    window->cPlaylist()->list()->insertRows(tracks, 1, {QString(), QString()}, false);
    window->cueNext(true);
    ASSERT_TRUE(waitUntil(
        [&] { return window->DeckNext->dbRecord() == tracks[0] && window->cueNextStep == 0; },
        20000));
    OpenedProgram::press(window->play());
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckCurrent->dbRecord() == tracks[0] && window->DeckCurrent->playing;
        },
        20000));
    Controler* onAir = window->DeckCurrent;
    ASSERT_NEAR(onAir->lengthSegueTime(), 49.9, 0.01);
    // The next row cued and the track under way: no cue holds back a segue that comes due.
    ASSERT_TRUE(waitUntil(
        [&] {
            return window->DeckNext->dbRecord() == tracks[1] && window->cueNextStep == 0 &&
                   !window->cueNextIsDirty() && onAir->player()->GetPosition() > 0.5;
        },
        20000));

    // The record goes as a removal takes it out of the library, and the main loop's tick is
    // the first to find it gone: nothing else reads the deck before it.
    db.clearRecord(tracks[0], 0);
    const std::int64_t channel = onAir->Channel;
    window->mainloop();
    EXPECT_EQ(onAir->Channel, channel) << "the tick that found the record gone segued";
    EXPECT_NEAR(onAir->lengthSegueTime(), 60, 0.1);
    db.clearEmptyRecords();
    const double from = onAir->player()->GetPosition();
    ASSERT_TRUE(waitUntil([&] { return onAir->player()->GetPosition() > from + 1.5; }, 20000));
    EXPECT_EQ(window->DeckCurrent, onAir) << "the next track started";
    EXPECT_TRUE(onAir->playing);
    EXPECT_EQ(onAir->dbRecord(), 0);
    EXPECT_NEAR(onAir->lengthSegueTime(), 60, 0.1);
}

}  // namespace
