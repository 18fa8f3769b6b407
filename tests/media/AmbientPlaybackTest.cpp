// Ambient playback against a recording player host: the row it starts, repeat counts, the
// wrap to the top, end points, failed rows, the hand-back of the video window.
#include "AmbientFixture.h"
#include "controls/ZuPushButton.h"
#include "core/TR.h"

namespace {

TEST_F(AmbientTest, StartClampsTheCueAndMarksThePlayingRowSilently) {
    const std::vector<Index> r = rows({"A", "B", "C"});
    pane->cuePos = 5;
    pane->PlayStart();
    EXPECT_EQ(pane->cuePos, 2);
    EXPECT_EQ(host.opened, std::vector<Index>({r[2]}));
    EXPECT_EQ(positions(), QStringList({"1", "2", "3>"}));
    EXPECT_TRUE(pane->playmode()->Value());
    EXPECT_EQ(pane->playmode()->Caption(), TR::TRStop());
    EXPECT_EQ(host.silenced, 8);
    EXPECT_EQ(host.viewsShown.back(), 8);
    EXPECT_EQ(db->playcount(r[2], 0), "1");

    pane->PlayStop();
    EXPECT_EQ(positions(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(pane->playmode()->Caption(), TR::TRStart());
    EXPECT_EQ(host.cleared, 1);
    EXPECT_EQ(host.withVideoTrack, 1);

    pane->cuePos = -1;
    pane->PlayStart();
    EXPECT_FALSE(pane->running());
    EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(AmbientTest, ARowPlaysItsRepeatCountThenTheListMovesOnAndWraps) {
    const std::vector<Index> r = rows({"A", "B"});
    pane->avList()->setCell(0, Pane::RepeatCell, QStringLiteral("3x"));
    pane->cuePos = 0;
    pane->PlayStart();
    pane->NextTrack();
    pane->NextTrack();
    EXPECT_EQ(host.opened, std::vector<Index>({r[0]}));
    EXPECT_EQ(host.starts.size(), 3u);
    EXPECT_EQ(db->playcount(r[0], 0), "1");
    pane->NextTrack();
    EXPECT_EQ(host.opened, std::vector<Index>({r[0], r[1]}));
    EXPECT_EQ(positions(), QStringList({"1", "2>"}));
    pane->NextTrack();  // after the last row: the first again, opened anew
    EXPECT_EQ(host.opened, std::vector<Index>({r[0], r[1], r[0]}));
    EXPECT_EQ(positions(), QStringList({"1>", "2"}));
}

TEST_F(AmbientTest, TheItemEndsAtItsSeguePointLessTheTickAllowance) {
    struct Case {
        const char* segue;
        double length;
        double endsAt;
    };
    for (const Case c :
         {Case{"native", 20.0, 20.0}, Case{"00:12.00", 30.0, 11.9}, Case{"00:40.00", 30.0, 30.0},
          Case{"00:00.00", 30.0, 30.0}}) {  // a segue time of 0 is none
        pane->ClearPlaylist(true);
        const Index a = track("A", "X", "1:00");
        const Index b = track("B", "X", "1:00");
        db->segueTime(a, 0, c.segue);
        host.openResults[a] = c.length;
        pane->AddRow(a, false);
        pane->AddRow(b, false);
        pane->cuePos = 0;
        pane->PlayStart();
        EXPECT_NEAR(pane->lengthSegueTime, c.endsAt, 1e-9) << c.segue;
        host.at = c.endsAt - 0.0667;
        pane->checkEnd();
        EXPECT_EQ(pane->cuePos, 0) << c.segue;
        host.at = c.endsAt - 0.0665;
        pane->checkEnd();
        EXPECT_EQ(pane->cuePos, 1) << c.segue;
        host.at = 0;
    }
}

// A cue-in at or past the segue point would end the item as it starts, and the list would run
// through every item at once: the item starts at its beginning instead, every repeat too.
TEST_F(AmbientTest, AnItemStartsAtItsCueInOnlyWhereItPlaysFromThere) {
    for (const auto& [cuein, from] : {std::pair{"00:05.00", 5.0}, std::pair{"00:15.00", 0.0}}) {
        SCOPED_TRACE(cuein);
        pane->ClearPlaylist(true);
        host.starts.clear();
        const Index a = track("A", "X", "1:00");
        db->segueTime(a, 0, QStringLiteral("00:12.00"));
        db->cueinTime(a, 0, QString::fromLatin1(cuein));
        host.openResults[a] = 30.0;
        pane->AddRow(a, false);
        pane->avList()->setCell(0, Pane::RepeatCell, QStringLiteral("2x"));
        pane->cuePos = 0;
        pane->PlayStart();
        pane->NextTrack();
        EXPECT_EQ(host.starts, (std::vector<std::pair<double, int>>{{from, 8}, {from, 8}}));
    }
}

TEST_F(AmbientTest, RowsThatDoNotOpenAreLoggedReportedAndSkipped) {
    const std::vector<Index> r = rows({"A", "B", "C", "D"});
    host.openResults[r[0]] = -43;
    host.openResults[r[1]] = 0;  // neither failure nor success: skipped, never retried
    host.openResults[r[2]] = -403;
    pane->cuePos = 0;
    pane->PlayStart();
    EXPECT_EQ(host.opened, r);
    ASSERT_EQ(host.log.size(), 3);
    EXPECT_TRUE(host.log[0].startsWith(TR::TRMissing() + ": /media/A.mov"));
    EXPECT_TRUE(host.log[1].startsWith(TR::TRError() + ": "));
    EXPECT_EQ(host.reports.size(), 3);
    EXPECT_TRUE(host.reports[0].endsWith("\n\n"));
    EXPECT_EQ(positions(), QStringList({"1", "2", "3", "4>"}));
    EXPECT_EQ(db->playcount(r[0], 0), "0");

    // Nothing from the cue on opens: stopped, no mark, the player left as it was.
    host.openResults[r[3]] = -43;
    pane->PlayStop();
    const int cleared = host.cleared;
    pane->cuePos = 2;
    pane->PlayStart();
    EXPECT_FALSE(pane->running());
    EXPECT_EQ(pane->playmode()->Caption(), TR::TRStart());
    EXPECT_FALSE(positions().join(QString()).contains('>'));
    EXPECT_EQ(host.cleared, cleared);
}

TEST_F(AmbientTest, StopHandsTheVideoWindowBackToTheDeck) {
    rows({"A"});
    host.windowVisible = false;
    pane->cuePos = 0;
    pane->PlayStart();
    EXPECT_EQ(host.alwaysOn, 1);
    host.deckHasVideo = true;
    pane->PlayStop();
    EXPECT_EQ(host.viewsShown.back(), 4);
    EXPECT_EQ(host.withVideoTrack, 1);
}

}  // namespace
