// The next track of a category: order, restrictions, missing files, streams, stale entries,
// and moving tracks within rotations.
#include <gtest/gtest.h>

#include <QSet>

#include "LibrarySeamDoubles.h"
#include "PacingClock.h"
#include "RotationTestSupport.h"
#include "core/encodedecode_state.h"

namespace {

// Pop is rotation column 2 and Rock column 3. The six tracks in r all carry Pop and become records
// 1 to 6, so Rock starts out empty. A test changes missing to make files vanish, and lookups tells
// how often the disk was asked.
class NextTrackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encodedecode::radman().Seed(7);
        db.setCategories({"Pop", "Rock"});
        // Without reshuffling, a new pass repeats the order of the last one, so the tests can name
        // the exact track each draw gives.
        for (int i = 1; i <= 3; ++i) db.reshuffleMode(i, QStringLiteral("Never"));
        host.report = [this](const QString& s) { report << s; };
        host.playLog = [this](const QString& s) { playLog << s; };
        db.fileExists = [this](zuDb::Index r) {
            ++lookups;
            return !missing.contains(r);
        };
        for (int i = 0; i < 6; ++i)
            r.push_back(db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Pop")));
    }
    PacingClock checkClock;  // each check takes no time unless a test says so
    RotationTestDb db;
    HostDouble host;
    std::vector<std::int64_t> r;
    QStringList report, playLog;
    QSet<zuDb::Index> missing;
    int lookups = 0;
};

TEST_F(NextTrackTest, ConsecutiveEntriesThenNewPass) {
    std::vector<std::int64_t> got;
    for (int i = 0; i < 7; ++i) got.push_back(db.shoeboxGetNextRecord(QStringLiteral("pop")));
    // Six draws use up the rotation and the seventh starts it again at r[0]. That counts as one
    // finished pass and leaves the pointer, which counts from 1, on the second entry.
    EXPECT_EQ(got, (std::vector<std::int64_t>{r[0], r[1], r[2], r[3], r[4], r[5], r[0]}));
    EXPECT_EQ(db.rotationCount(2, 0), 1);
    EXPECT_EQ(db.pointer(2), 2);
}

// Both cases return -1, so only the play log tells an unknown category from an empty one.
TEST_F(NextTrackTest, UnknownAndEmptyCategories) {
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Jazz")), -1);
    EXPECT_EQ(playLog.value(0),
              QStringLiteral("Scheduler: Category \u201CJazz\u201D does not exist."));
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Rock")), -1);
    EXPECT_EQ(playLog.value(1), QStringLiteral("Scheduler: Category \u201CRock\u201D is empty."));
}

TEST_F(NextTrackTest, AllRestrictedWrapsTwice) {
    db.allowNow = [](zuDb::Index) { return false; };
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Pop")), -1);
    EXPECT_EQ(playLog.value(0),
              QStringLiteral("Scheduler: Category \u201CPop\u201D has no playable tracks today."));
    // With every track refused, the draw has to end by itself: it goes round the rotation, counts
    // two passes and then gives up instead of looping.
    EXPECT_EQ(db.rotationCount(2, 0), 2);
    EXPECT_EQ(db.pointer(2), 2);
}

TEST_F(NextTrackTest, MissingFilesSkippedThenAbortAt101) {
    missing.insert(r[0]);
    missing.insert(r[1]);
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Pop")), r[2]);
    // Each skipped track gives one report, with line breaks in it, and one play log entry on a
    // single line.
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(
        report[0],
        QStringLiteral("Scheduler: Category \u201CPop\u201D has a missing file:\rT000001 / A0\r"));
    EXPECT_EQ(
        playLog[1],
        QStringLiteral("Scheduler: Category \u201CPop\u201D has a missing file: T000002 / A1"));

    // A second store with more tracks than the limit. Its messages still arrive through host, so
    // replacing host.playLog is enough to count them.
    RotationTestDb big;
    big.setCategories({"Pop"});
    big.reshuffleMode(2, QStringLiteral("Never"));
    int lines = 0;
    QString lastLine;
    host.playLog = [&](const QString& s) {
        ++lines;
        lastLine = s;
    };
    big.fileExists = [](zuDb::Index) { return false; };
    for (int i = 0; i < 120; ++i) big.add(QStringLiteral("A"), QStringLiteral("Pop"));
    EXPECT_EQ(big.shoeboxGetNextRecord(QStringLiteral("Pop")), -1);
    // Of 120 missing tracks only 101 lines come out, and the last is the abort message, so the
    // draw stops before it has tried the whole rotation.
    EXPECT_EQ(lines, 101);
    EXPECT_EQ(lastLine, QStringLiteral("Scheduler: Category \u201CPop\u201D had over 100 missing "
                                       "files in a row and needed to abort."));
}

// A disk whose look-ups take 6 ms: after the first, the draw takes the next candidate without
// one, missing or not.
TEST_F(NextTrackTest, ASlowDiskHandsOutAMissingTrackUnchecked) {
    missing.insert(r[0]);
    missing.insert(r[1]);
    db.fileExists = [this](zuDb::Index r) {
        ++lookups;
        // The clock is moved by hand, in microseconds, so the look-up seems slow without the test
        // having to wait.
        PacingClock::advance(6000);
        return !missing.contains(r);
    };
    // r[0] is looked up, found missing and reported. That one look-up uses up the time allowed, so
    // r[1] is handed out although it is missing too.
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Pop")), r[1]);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(report.size(), 1);  // r[0]'s missing-file line alone
}

TEST_F(NextTrackTest, StreamsNeedNoLookUp) {
    // The scheme is recognised in capitals as well. r[0] is also put among the missing files, so a
    // look-up would have skipped it.
    db.filepath(r[0], 0, QStringLiteral("HTTPS://radio.example/stream"));
    missing.insert(r[0]);
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Pop")), r[0]);
    EXPECT_EQ(lookups, 0);
}

TEST_F(NextTrackTest, StaleEntryBringsEveryRotationInStep) {
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Pop")), r[0]);
    // Changing the categories does not touch the rotation, so r[1] stays in Pop's column until a
    // draw comes upon it.
    db.categories(r[1], 0, QStringLiteral("Rock"));
    db.setColumn(3, 1, {r[3]});  // stale too: r[3] is no Rock track
    EXPECT_EQ(db.shoeboxGetNextRecord(QStringLiteral("Pop")), r[2]);
    // The tracks that remain keep their order, and the draw goes on with r[2] instead of starting
    // over.
    EXPECT_EQ(db.column(2), (std::vector<std::int64_t>{r[0], r[2], r[3], r[4], r[5]}));
    // Rock's rotation was rebuilt in the same repair: r[3] left it, r[1] joined it.
    EXPECT_EQ(db.column(3), (std::vector<std::int64_t>{r[1]}));
}

// The position is the number of upcoming tracks to leave in front of the record, with 0 meaning
// the very end. From pointer 3 the order is 2, 3, 4, 5, 0, 1; moving 4 to position 1 gives 2, 4,
// 3, 5, 0, 1.
TEST_F(NextTrackTest, MoveRecordPositionAroundPointer) {
    struct Case {
        std::int64_t pointer, record, position;
        std::vector<int> upcoming;  // indexes into r, read onward from the pointer
    };
    const Case cases[] = {
        {3, 4, 0, {2, 3, 5, 0, 1, 4}},  // last of the upcoming order
        {3, 4, 1, {2, 4, 3, 5, 0, 1}},  // one entry before it
        {3, 4, 9, {2, 3, 5, 0, 1, 4}},  // beyond the end: last
        {1, 0, 2, {1, 2, 0, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        // Puts back the original order and the row's pointer, as the move before it changed the
        // column.
        db.setColumn(2, c.pointer, r);
        db.shoeboxMoveRecordPosition(r[static_cast<size_t>(c.record)], QStringLiteral("Pop"),
                                     c.position);
        const auto col = db.column(2);
        ASSERT_EQ(col.size(), r.size());
        // The pointer keeps its number, so the entries around it have to shift to give the wanted
        // order.
        EXPECT_EQ(db.pointer(2), c.pointer);
        std::vector<std::int64_t> upcoming;
        const auto p = static_cast<size_t>(c.pointer);
        // The pointer counts from 1 and the vector from 0, hence p - 1. The entries before the
        // pointer come up last, after the wrap.
        for (size_t i = p - 1; i < col.size(); ++i) upcoming.push_back(col[i]);
        for (size_t i = 0; i + 1 < p; ++i) upcoming.push_back(col[i]);
        std::vector<std::int64_t> want;
        for (int i : c.upcoming) want.push_back(r[static_cast<size_t>(i)]);
        EXPECT_EQ(upcoming, want) << c.pointer << " " << c.position;
    }
    // A record not in the rotation joins it.
    const auto extra = db.add(QStringLiteral("Z"), QStringLiteral("Rock"));
    // With the pointer on the first entry, the end of the upcoming order is also the end of the
    // column, so back() can check it. The record carries only Rock, yet it joins the Pop rotation
    // named in the call.
    db.setColumn(2, 1, r);
    db.shoeboxMoveRecordPosition(extra, QStringLiteral("Pop"), 0);
    EXPECT_EQ(db.column(2).size(), r.size() + 1);
    EXPECT_EQ(db.column(2).back(), extra);
}

TEST_F(NextTrackTest, ReconcilePlayedAndReturnedTracks) {
    db.categories(r[0], 0, QStringLiteral("Pop/Rock"));
    db.setColumn(2, 1, r);
    // While multicat gives false, a played track leaves the rotation untouched; once it gives
    // true, the track moves to the end of Pop.
    db.multicat = [] { return false; };
    db.shoeboxReconcilePlayedTrack(r[0]);
    EXPECT_EQ(db.column(2), r);
    db.multicat = [] { return true; };
    db.shoeboxReconcilePlayedTrack(r[0]);
    EXPECT_EQ(db.column(2).back(), r[0]);
    // r[0] carries Rock too, but pointer 0 marks a rotation that has not been built, and playing a
    // track does not build it.
    EXPECT_EQ(db.pointer(3), 0);  // unbuilt rotations stay unbuilt

    // Returned with a category it does not carry: its first category, near the front.
    db.setColumn(2, 1, r);
    db.shoeboxReconcileTrack(r[5], QStringLiteral("Rock"));
    const auto col = db.column(2);
    // The place counts from 0, so at least one other track stays ahead of the returned one. A
    // range is checked because the exact place may vary.
    const auto at = std::find(col.begin(), col.end(), r[5]) - col.begin();
    EXPECT_GE(at, 1);
    EXPECT_LE(at, 2);  // L = 6: p from 1 to 2
}

}  // namespace
