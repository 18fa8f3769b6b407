#include "OnAirFixture.h"
#include "core/encodedecode_time.h"
#include "mainwindow/transitions/SegueOverrides.h"

namespace {

class SegueOverridesTest : public OnAirFixture {
  protected:
    // The starting row N on the idle deck with its length, the row after it (A) below.
    std::int64_t starting(double length, std::int64_t fadeOverride, const QString& segue) {
        const auto record = track(length, fadeOverride);
        db.segueTime(record, 0, segue);
        queue.append(track(100));  // on air
        queue.append(record);
        queue.setCueOffset(1);
        decks.next = &right;
        right.load(record, length);
        return record;
    }
    std::int64_t after(const QString& intro, double cuein = 0, std::int64_t fadeOverride = 0) {
        const auto record = track(200, fadeOverride);
        db.introTime(record, 0, intro);
        if (cuein > 0) db.cueinTime(record, 0, encodedecode::convertTimeSecondsToDisplay(cuein));
        queue.append(record);
        return record;
    }
    double overrideAfterApply(std::optional<double> longest = std::nullopt) {
        SegueOverrides::apply(right, db, queue, longest);
        return right.c.LengthSegueTimeOverride;
    }
};

TEST_F(SegueOverridesTest, AVoiceOverEndsUnderTheFollowingIntro) {
    starting(20, 2, QStringLiteral("native"));
    after(QStringLiteral("00:08.00"));
    EXPECT_NEAR(overrideAfterApply(), 11.9, 1e-9);
}

TEST_F(SegueOverridesTest, AVoiceOverBeforeATrackWithoutIntroSeguesAsSoonAsTheNextIsCued) {
    starting(20, 2, QStringLiteral("00:15.00"));
    after(QStringLiteral(":00"));
    EXPECT_NEAR(overrideAfterApply(), -5.1, 1e-9);
    // A negative override is still the segue point.
    EXPECT_NEAR(right.lengthSegueTime(), -5.1, 1e-9);
}

TEST_F(SegueOverridesTest, BacktimeTakesTheLaterOfLengthLessIntroAndTheSeguePoint) {
    starting(180, 3, QStringLiteral("02:52.00"));
    right.segue = 172;
    after(QStringLiteral("00:12.00"));
    EXPECT_NEAR(overrideAfterApply(), 171.9, 1e-9);
}

TEST_F(SegueOverridesTest, BacktimeOnANativeSegueSetsNothing) {
    starting(180, 3, QStringLiteral("native"));
    after(QStringLiteral("00:12.00"));
    EXPECT_EQ(overrideAfterApply(), 0);
}

TEST_F(SegueOverridesTest, ABreakOrTheEndAfterTheStartingRowLeavesOnlyTheLengthLimit) {
    starting(300, 2, QStringLiteral("native"));
    EXPECT_EQ(overrideAfterApply(), 0);  // the playlist ends after N
    queue.append(-1);                    // a break row after N
    EXPECT_EQ(overrideAfterApply(), 0);
    EXPECT_EQ(overrideAfterApply(210.0), 210.0);
}

TEST_F(SegueOverridesTest, TheLengthLimitCutsOnlyLongerSeguePoints) {
    starting(300, 0, QStringLiteral("native"));
    after(QStringLiteral("00:08.00"));
    EXPECT_EQ(overrideAfterApply(210.0), 210.0);

    right.c.LengthSegueTimeOverride = 0;
    queue.clear();
    starting(20, 2, QStringLiteral("native"));
    after(QStringLiteral("00:08.00"));
    EXPECT_NEAR(overrideAfterApply(210.0), 11.9, 1e-9);
}

// A limit at or before where the deck starts would take the track off air as it starts.
TEST_F(SegueOverridesTest, TheLengthLimitNeverEndsATrackAtOrBeforeItsStart) {
    starting(300, 0, QStringLiteral("native"));
    after(QStringLiteral("00:08.00"));
    right.c.CueMark = 210;
    EXPECT_EQ(overrideAfterApply(210.0), 0);
    right.c.CueMark = 60;
    EXPECT_EQ(overrideAfterApply(210.0), 210.0);
}

TEST_F(SegueOverridesTest, AnEarlyStartAfterMovesTheSegueByItsCueIn) {
    starting(240, 0, QStringLiteral("native"));
    right.segue = 200;
    after(QStringLiteral("00:08.00"), 6.5, 4);
    EXPECT_NEAR(overrideAfterApply(), 193.5, 1e-9);
    // After the length limit: the limit is applied first.
    right.c.LengthSegueTimeOverride = 0;
    EXPECT_NEAR(overrideAfterApply(180.0), 173.5, 1e-9);
}

// A cue-in of the row after as long as what the track plays from its start would put it on
// air and take it off at once: the track keeps its own segue point.
TEST_F(SegueOverridesTest, AnEarlyStartNeverEndsATrackAtOrBeforeItsStart) {
    starting(240, 0, QStringLiteral("native"));
    right.segue = 200;
    const auto row = after(QStringLiteral("00:08.00"), 30, 4);
    struct Case {
        double cuein, start, override_;
    };
    const Case cases[] = {{30, 100, 170}, {30, 170, 0}, {30, 180, 0}, {250, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cuein << " from " << c.start);
        db.cueinTime(row, 0, encodedecode::convertTimeSecondsToDisplay(c.cuein));
        right.c.LengthSegueTimeOverride = 0;
        right.c.CueMark = c.start;
        EXPECT_NEAR(overrideAfterApply(), c.override_, 1e-9);
    }
}

// Each list of chapters plays its chapters one at a time and starts over; a chapter that
// plays nothing (the next one at its time) is passed over.
TEST_F(SegueOverridesTest, ChaptersPlayOneAtATimeAndStartOver) {
    const std::vector<QStringList> lists{
        {QStringLiteral("00:00.00"), QStringLiteral("10:00.00"), QStringLiteral("20:00.00")},
        {QStringLiteral("00:00.00"), QStringLiteral("10:00.00"), QStringLiteral("10:00.00"),
         QStringLiteral("20:00.00")}};
    const std::vector<std::pair<double, QString>> plays{{0, QStringLiteral("10:00.00")},
                                                        {600, QStringLiteral("20:00.00")},
                                                        {1200, QStringLiteral("25:00.00")},
                                                        {0, QStringLiteral("10:00.00")}};
    for (const QStringList& chapters : lists) {
        SCOPED_TRACE(chapters.join(u' ').toStdString());
        const auto record = starting(1500, 0, QStringLiteral("native"));
        db.chapters(record, 0, chapters);
        db.chapterCycle(record, 0, 0, true);
        right.cuedToMark = 0;
        for (const auto& [start, segue] : plays) {
            SegueOverrides::chapterCycle(right, db, record);
            EXPECT_EQ(right.cueMark(), start);
            EXPECT_EQ(db.cueinTimeSeconds(record, 0), start);
            EXPECT_EQ(db.segueTime(record, 0), segue);
        }
        EXPECT_EQ(right.cuedToMark, 4);
    }
}

TEST_F(SegueOverridesTest, ChaptersOfWhichNonePlaysLeaveTheTrackAsItIs) {
    const auto record = starting(1500, 0, QStringLiteral("native"));
    db.chapters(record, 0, {QStringLiteral("25:00.00")});
    db.chapterCycle(record, 0, 0, true);
    SegueOverrides::chapterCycle(right, db, record);
    EXPECT_EQ(db.segueTime(record, 0), QStringLiteral("native"));
    EXPECT_EQ(right.cuedToMark, 0);
}

TEST_F(SegueOverridesTest, ARecordThatDoesNotCycleIsLeftAlone) {
    const auto record = starting(1500, 0, QStringLiteral("native"));
    db.chapters(record, 0, {QStringLiteral("00:00.00"), QStringLiteral("10:00.00")});
    SegueOverrides::chapterCycle(right, db, record);
    EXPECT_EQ(db.segueTime(record, 0), QStringLiteral("native"));
    EXPECT_EQ(right.cuedToMark, 0);
}

}  // namespace
