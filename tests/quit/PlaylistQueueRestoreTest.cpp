// The playlist pane's list as the backup restores and reads it: rows, meta texts and cue
// position replaced whole, and the cue row's stored record read even while nothing is on air.
#include <gtest/gtest.h>

#include "controls/ZuListModel.h"
#include "mainwindow/transitions/PlaylistQueueZuList.h"

namespace {

TEST(PlaylistQueueRestore, TheListTakesTheRowsMetaAndCueAndGivesThemBack) {
    ZuListModel list;
    list.isPlaylist = true;
    ZuListPlaylistQueue queue(list);
    queue.replaceRows({9, 9, 9}, {}, 0);
    queue.replaceRows({5, -1, 7}, {QStringLiteral("category\tRock\r"), QString(), QString()}, 1);
    ASSERT_EQ(queue.rowCount(), 3);
    EXPECT_EQ(queue.cueOffset(), 1);
    EXPECT_EQ(queue.storedRecord(1), 5);
    EXPECT_EQ(queue.storedRecord(2), -1);
    EXPECT_EQ(queue.storedRecord(3), 7);
    EXPECT_EQ(queue.rowMetaText(1), QStringLiteral("category\tRock\r"));
    EXPECT_EQ(queue.rowMeta(1, QStringLiteral("category")), QStringLiteral("Rock"));
    EXPECT_TRUE(queue.rowMetaText(3).isEmpty());
    // A cue offset past the rows stops at the last row.
    queue.replaceRows({5}, {}, 4);
    EXPECT_EQ(queue.cueOffset(), 1);
}

}  // namespace
