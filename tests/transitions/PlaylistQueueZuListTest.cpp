/*
 * Checks that the queue adapter works directly on a track list's model: rows and cue position are
 * read from it, and a move of the cue, here also by the loop, shows up in the list.
 */
#include <gtest/gtest.h>

#include "controls/ZuListModel.h"
#include "mainwindow/transitions/LoopPlaylist.h"
#include "mainwindow/transitions/PlaylistQueueZuList.h"

namespace {

TEST(PlaylistQueueZuList, TheTrackListsRowsAndCuePositionAreTheQueues) {
    ZuListModel list;
    list.isPlaylist = true;
    list.addRow(11, false);
    list.addRow(-1, false, QStringLiteral("serialtrigger"), QStringLiteral("[T015]"));
    list.addRow(13, false);
    list.cueOffset = 1;
    ZuListPlaylistQueue queue(list);

    EXPECT_EQ(queue.rowCount(), 3);
    EXPECT_EQ(queue.rowRecord(1), 11);
    // Rows count from 1, so 0 and 4 lie outside the three rows and give record 0.
    EXPECT_EQ(queue.rowRecord(0), 0);
    EXPECT_EQ(queue.rowRecord(4), 0);
    EXPECT_EQ(queue.CuedRecord(0), 11);
    EXPECT_EQ(queue.CuedRecord(1), -1);
    EXPECT_EQ(queue.cueCount(), 2);
    // The key was stored in lower case; the lookup finds it regardless of case.
    EXPECT_EQ(queue.rowMeta(2, QStringLiteral("SerialTrigger")), "[T015]");

    queue.setCueOffset(3);
    EXPECT_EQ(list.cueOffset, 3);
    EXPECT_TRUE(LoopPlaylist::loopNowIfSet(true, queue));
    EXPECT_EQ(list.cueOffset, 0);
    EXPECT_EQ(queue.CuedRecord(1), 11);
}

}  // namespace
