// The play queue across a reload of the shared library that a linked station asked for, on the
// program as main() builds it over the null device: the queue stands as it stood, its played
// rows with their red marks, the row on air at the cue and the next row to play next. The
// reload used to keep the queue as for a restart: a queue run out came back empty, and the
// row on air was cued again, to be played a second time after it.
#include <gtest/gtest.h>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "network/LibrarySync.h"
#include "network/network1.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

// The rows by unique ID with each track's in-playlist mark (2: played), and the cue.
struct Queue {
    QStringList rows;
    int cueOffset = 0;
    bool operator==(const Queue&) const = default;
};

Queue queueOf(ZuList& list) {
    Queue queue;
    queue.cueOffset = list.cueOffset;
    const zuDb& db = zuDbMod::zuData();
    for (int row = 1; row <= list.listCount; ++row) {
        const std::int64_t r = list.recordAt(row);
        queue.rows << db.UniqueID(r, 0) + QStringLiteral("/%1").arg(db.inPlaylistMark(r, 0));
    }
    return queue;
}

std::ostream& operator<<(std::ostream& out, const Queue& queue) {
    return out << "cue " << queue.cueOffset << ": " << queue.rows.join(u' ').toStdString();
}

class LibraryReloadQueueProgram : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(window, nullptr); }

    // Tracks of `seconds` each, in the library file that the reload reads, queued and played.
    std::vector<std::int64_t> queueAndPlay(int count, double seconds) {
        const std::vector<std::int64_t> tones = opened.addTones(count, seconds);
        zuDbMod::zuData().saveDatabase();
        list().insertRows(tones, 1, std::vector<QString>(tones.size()), false);
        window->cueNext(true);
        OpenedProgram::press(window->play());
        return tones;
    }
    void reload() { network::network1::instance().librarySync().reloadLibTimer_Action(); }
    ZuList& list() { return *window->cPlaylist()->list(); }

    OpenedProgram opened;
    form1* window = opened.window;
};

TEST_F(LibraryReloadQueueProgram, AQueueRunOutKeepsItsPlayedRowsAndTheirMarks) {
    queueAndPlay(2, 1.5);
    ASSERT_TRUE(waitUntil([&] { return window->playlistStarted; }, 30000));
    ASSERT_TRUE(waitUntil(
        [&] {
            return !window->playlistStarted && list().cueOffset == 2 &&
                   !window->DeckCurrent->playing;
        },
        60000))
        << queueOf(list());
    const Queue played = queueOf(list());
    ASSERT_EQ(played, (Queue{{QStringLiteral("TONE-0/2"), QStringLiteral("TONE-1/2")}, 2}));
    reload();
    EXPECT_EQ(queueOf(list()), played);
    EXPECT_FALSE(window->playlistStarted);
}

TEST_F(LibraryReloadQueueProgram, TheRowOnAirStaysOnAirAndTheNextRowPlaysNext) {
    const std::vector<std::int64_t> tones = queueAndPlay(3, 60);
    ASSERT_TRUE(opened.onAir(tones[0]));
    ASSERT_TRUE(opened.cuedWith(tones[1]));
    const Queue playing = queueOf(list());
    ASSERT_EQ(
        playing,
        (Queue{{QStringLiteral("TONE-0/2"), QStringLiteral("TONE-1/1"), QStringLiteral("TONE-2/1")},
               1}));
    reload();
    EXPECT_EQ(queueOf(list()), playing);
    ASSERT_TRUE(opened.cuedWith(tones[1]));
    OpenedProgram::press(window->Segway());
    EXPECT_TRUE(opened.onAir(tones[1]));
    EXPECT_EQ(list().cueOffset, 2);
}

}  // namespace
