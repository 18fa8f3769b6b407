// The deck's record, length and segue point: the record followed by its unique ID, a failed
// open, the segue rules and the automatic trim.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "DeckTestSupport.h"

namespace {

class DeckState : public ::testing::Test, protected DeckFixture {};

TEST_F(DeckState, SegueRules) {
    struct Case {
        QString segue;
        double length;
        bool autoSeg;
        double override_;
        double segueAt;
        bool trimmed;
    };
    const Case cases[] = {
        {QStringLiteral("native"), 300, false, 0, 300, false},
        {QStringLiteral("NATIVE"), 300, true, 0, 300, false},
        {QString(), 300, false, 0, 300, false},
        {QStringLiteral("04:00.00"), 300, false, 0, 239.9, false},
        {QStringLiteral("06:00.00"), 300, false, 0, 300, false},     // capped at the end
        {QStringLiteral("00:00.00"), 300, false, 0, 300, false},     // 0 is none
        {QStringLiteral("00:00.05"), 300, false, 0, 300, false},     // so is less than 0.1 s
        {QStringLiteral("04:00.00"), 300, false, 400, 400, false},   // an override, uncapped
        {QStringLiteral("05:00.00"), 300, true, 0, 295, true},       // segue at the end
        {QStringLiteral("04:59.00"), 300, true, 0, 298.9, false},    // 1 s before the end
        {QStringLiteral("04:59.65"), 300, true, 0, 299.55, false},   // exactly 0.35 s: no
        {QStringLiteral("01:35.00"), 95, true, 0, 94.9, false},      // 95 s: no trim
        {QStringLiteral("28:00.00"), 1680, true, 0, 1679.9, false},  // 1680 s: no trim
        {QStringLiteral("05:00.00"), 300, true, 250, 250, false},    // an override wins
    };
    window.trim = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        TestLibrary library({DeckTrack{.segue = c.segue}});
        left.setDbRecord(1);
        left.setLength(0);
        host.left.duration = c.length;
        left.LengthSegueTimeOverride = c.override_;
        window.autoSeg = c.autoSeg;
        EXPECT_NEAR(left.lengthSegueTime(), c.segueAt, 1e-9);
        EXPECT_EQ(left.isAutoTrimActive(), c.trimmed);
    }
}

TEST_F(DeckState, AnEmptyDeckHasNoSeguePointAndNeedsNoLibrary) {
    EXPECT_EQ(left.dbRecord(), 0);
    EXPECT_EQ(left.lengthSegueTime(), 0);
    EXPECT_FALSE(left.isAutoTrimActive());
}

TEST_F(DeckState, TheRecordIsFollowedByItsUniqueIdAndDropsWhenGone) {
    TestLibrary library(
        {DeckTrack{.title = QStringLiteral("A")}, DeckTrack{.title = QStringLiteral("B")}});
    left.setDbRecord(2);
    left.LengthSegueTimeOverride = 12;
    left.setDbRecord(2);  // assigning drops any imposed segue point
    EXPECT_EQ(left.LengthSegueTimeOverride, 0);
    // Renumbered: record 2's track now lives at 3, and 2 is another track.
    const QString id = library.db().UniqueID(2, 0);
    library.db().UniqueID(2, 0, QString());  // emptied first: a replaced ID would still lead here
    library.db().UniqueID(2, 0, QStringLiteral("OTHER"));
    const std::int64_t moved = library.add(DeckTrack{.title = QStringLiteral("B")});
    library.db().UniqueID(moved, 0, id);
    EXPECT_EQ(left.dbRecord(), moved);
    // Gone altogether: no track, never the number of another record.
    library.db().clearRecord(moved, 0);
    EXPECT_EQ(left.dbRecord(), 0);
    EXPECT_EQ(left.dbRecord(), 0);
}

// The record of the track on air leaves the library: whichever of the deck's readers is first
// to find it gone, the segue point is the track's end, and stays so while imposed segue
// points come and go, until the deck is given a record.
TEST_F(DeckState, ATrackWhoseRecordLeftPlaysOnToItsEndWhoeverAsksFirst) {
    // Each asks first, and the segue point is read then (by the first of them, as it asks).
    const std::pair<const char*, std::function<double(Controler&)>> firstAskers[] = {
        {"the segue point", [](Controler& d) { return d.lengthSegueTime(); }},
        {"the automatic trim",
         [](Controler& d) {
             d.isAutoTrimActive();
             return d.lengthSegueTime();
         }},
        {"the record",
         [](Controler& d) {
             d.dbRecord();
             return d.lengthSegueTime();
         }},
        {"the clock",
         [](Controler& d) {
             d.updateTime(true);
             return d.lengthSegueTime();
         }},
    };
    for (const auto& [asker, ask] : firstAskers) {
        SCOPED_TRACE(asker);
        TestLibrary library({DeckTrack{.segue = QStringLiteral("04:00.00")}});
        window.autoSeg = true;
        host.left.duration = 300;
        left.setDbRecord(1);
        left.setLength(300);
        ASSERT_NEAR(left.lengthSegueTime(), 239.9, 1e-9);
        library.db().clearRecord(1, 0);
        EXPECT_EQ(ask(left), 300);
        EXPECT_FALSE(left.isAutoTrimActive());
        EXPECT_EQ(left.dbRecord(), 0);
        left.updateTime(true);  // the clock counts down to the end, not from nothing
        EXPECT_EQ(left.display->text(), QStringLiteral("5:00"));
        left.LengthSegueTimeOverride = 120;  // a longest play still applies
        EXPECT_EQ(left.lengthSegueTime(), 120);
        left.LengthSegueTimeOverride = 0;  // and when it goes, the end is the segue point again
        EXPECT_EQ(left.lengthSegueTime(), 300);
        left.setDbRecord(0);  // an empty deck has none
        EXPECT_EQ(left.lengthSegueTime(), 0);
    }
}

TEST_F(DeckState, AFailedOpenKeepsItsCodeAsLengthAndSeguePoint) {
    TestLibrary library({DeckTrack{.segue = QStringLiteral("02:00.00")}});
    left.setDbRecord(1);
    left.setLength(-43);
    EXPECT_EQ(ui.alerts.size(), 0);  // the length alone says nothing
    host.left.duration = 300;        // a player with a length does not hide the failure
    EXPECT_EQ(left.Length(), -43);
    EXPECT_EQ(left.lengthSegueTime(), -43);  // the record's segue time is capped at it
    left.LengthSegueTimeOverride = 12;
    EXPECT_EQ(left.lengthSegueTime(), 12);
    left.LengthSegueTimeOverride = 0;
    left.play_click();  // nothing to start: shown as failed at once, never as playing
    EXPECT_FALSE(left.playing);
    EXPECT_FALSE(left.playbutt->value());
    EXPECT_EQ(ui.alerts.size(), 1);
    left.setLength(0);  // the next open starts afresh
    EXPECT_EQ(left.Length(), 300);
}

TEST_F(DeckState, WhichDeckIsWhich) {
    EXPECT_TRUE(left.isLeftController());
    EXPECT_FALSE(right.isLeftController());
    EXPECT_TRUE(left.isCurrentDeck());
    EXPECT_FALSE(right.isCurrentDeck());
    window.next = nullptr;  // before the roles are set both decks count as current
    EXPECT_TRUE(right.isCurrentDeck());
}

TEST_F(DeckState, LoopLengthIsAFractionOfTheTrack) {
    host.left.duration = 200;
    left.setLoopDuration(50);
    EXPECT_DOUBLE_EQ(left.LoopOut, 0.25);
    EXPECT_DOUBLE_EQ(left.LoopDuration(), 50);
}

}  // namespace
