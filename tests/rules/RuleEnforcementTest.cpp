// Rule enforcement: warn, remove, replace and move down with their attempt limits, the stop
// tests of a move, the end of the playlist, and the replacement from a category.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "mainwindow/rules/RuleEnforcement.h"

using namespace rulestest;
using Action = rules::RulesSettings::Action;

namespace {

// Enforcement in prevent mode with the given action and a 30-minute artist rule. Tests use it in
// two ways: pass() lets the rules find the clash themselves, while enforce() supplies the minutes
// apart and the attempt number directly.
struct RulesPreventStation : RulesStation {
    explicit RulesPreventStation(Action action) {
        settings.mode = rules::RulesSettings::Mode::Prevent;
        settings.action = action;
        settings.artist = {true, 30};
    }
    // Calls enforcement directly for the row at the position.
    bool enforce(int position, int attempts, bool& recheck, int minutesApart = 10, int limit = 30) {
        // The context is a named local because the enforcement object is built from it and used in
        // the same statement.
        rules::RulesContext c = context();
        return rules::RuleEnforcement(c).RulesRunEnforce(position, minutesApart, attempts, recheck,
                                                         QStringLiteral("warning"),
                                                         QStringLiteral("notice"), limit);
    }
};

}  // namespace

TEST(RuleEnforcement, WarnMarksTheRowAndChangesNothing) {
    RulesStation s;
    s.playlist.fill(1, {2, 3});
    rules::RulesContext c = s.context();
    rules::RuleEnforcement e(c);
    bool recheck = false;
    EXPECT_TRUE(e.RulesRunEnforce(2, 5, 1, recheck, QStringLiteral("first"), {}, 30));
    // A second warning for the same row replaces the first. The record stored beside it is 3, the
    // track at position 2, and recheck stays false because no row has changed.
    EXPECT_TRUE(e.RulesRunEnforce(2, 5, 2, recheck, QStringLiteral("second"), {}, 30));
    EXPECT_FALSE(recheck);
    EXPECT_EQ(s.playlist.warnings[2][0], QStringLiteral("second"));
    EXPECT_EQ(s.playlist.warnings[2][1], QStringLiteral("3"));
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{2, 3}));
}

TEST(RuleEnforcement, RemoveTakesTheRowOut) {
    RulesPreventStation s(Action::Remove);
    s.playlist.fill(1, {2, 3, 4});
    bool recheck = false;
    EXPECT_TRUE(s.enforce(1, 1, recheck));
    // After the removal record 3 stands at position 1 and has not been examined there, so the
    // caller is told to check again.
    EXPECT_TRUE(recheck);
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{3, 4}));
}

TEST(RuleEnforcement, SixReplacementsThenTheRowGoesAndThePassEnds) {
    RulesPreventStation s(Action::Replace);
    // Every track the rotation gives is by the artist that just played.
    for (Index r = 1; r <= 20; ++r) s.track(r, QStringLiteral("Band X"));
    s.track(50, QStringLiteral("Other"));
    // Eight tracks for six attempts: records 10 to 15 are used up and two remain, so it is the
    // attempt limit that ends the replacing and not an empty rotation.
    s.library.rotation[QStringLiteral("Rock")] = {10, 11, 12, 13, 14, 15, 16, 17};
    s.played(1, 5);
    s.playlist.fill(1, {2, 50, 50});
    // Each replacement is by Band X again and clashes with the play 5 minutes ago. After the sixth
    // the row is removed, leaving the two tracks by another artist.
    s.pass();
    EXPECT_EQ(s.playlist.replacements, 6);
    EXPECT_EQ(s.playlist.removals, 1);
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{50, 50}));
    EXPECT_EQ(s.playlist.draws, 0);  // ended early
    // The guard has to be released on the early way out too, or later passes would do nothing.
    EXPECT_FALSE(s.semaphore);
    EXPECT_EQ(s.library.reconciled.size(), 6u);
}

TEST(RuleEnforcement, TenMovesThenTheRowGoesAndThePassEnds) {
    RulesPreventStation s(Action::MoveDown);
    // Long tracks: one row down is far enough, but the track moved up clashes as well.
    for (Index r = 1; r <= 13; ++r) {
        s.track(r, QStringLiteral("Band X"));
        // At 3000 seconds a track, the second position starts after 60 + 3000 seconds, which is 51
        // minutes. That is already past the 30 + 20 minutes a move aims for, so a move ends after
        // one row.
        s.library.tracks[r].seconds = 3000;
    }
    s.played(1, 5);
    // Each move brings another Band X track up to position 1, and it clashes in turn. After ten
    // swaps the row is removed, and 12 upcoming rows become 11.
    s.playlist.fill(1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    s.pass();
    EXPECT_EQ(s.playlist.swaps, 10);
    EXPECT_EQ(s.playlist.removals, 1);
    EXPECT_EQ(s.playlist.cueCount(), 11);
    EXPECT_EQ(s.playlist.draws, 0);
}

TEST(RuleEnforcement, MovesDownUntilTheLimitPlusTwentyMinusTheMinutesApart) {
    RulesPreventStation s(Action::MoveDown);
    std::initializer_list<Index> rows = {2,  3,  4,  5,  6,  7,  8,  9, 10,
                                         11, 12, 13, 14, 15, 16, 17, 18};
    for (Index r : rows) s.track(r, QStringLiteral("Artist %1").arg(r));
    // Position p starts 60 + 180 * (p - 1) seconds from now. Position 14 gives 2400 seconds,
    // exactly 40 minutes and not yet more than 40; position 15 gives 43, so the track stops there.
    s.playlist.fill(1, rows);
    bool recheck = false;
    // Three minutes a row after the first minute: it stops at the first row starting more
    // than 30 + 20 - 10 = 40 minutes from now.
    EXPECT_TRUE(s.enforce(1, 1, recheck, 10, 30));
    EXPECT_TRUE(recheck);
    // The selection travels with the moved track, so its position tells where the move ended.
    EXPECT_EQ(s.playlist.selectedPosition(), 15);
    EXPECT_EQ(s.playlist.CuedRecord(15), 2);
    EXPECT_GT(s.playlist.calcSelTime(15) / 60, 40);
    EXPECT_LE(s.playlist.calcSelTime(14) / 60, 40);
}

TEST(RuleEnforcement, LastRowStaysAndTheOperatorIsToldOrTheNextPlaylistComes) {
    RulesPreventStation told(Action::MoveDown);
    told.playlist.fill(1, {2, 3});
    bool recheck = false;
    // Position 2 is the last row, with nothing below to change places with. The row stays, recheck
    // stays false, and the notice reaches the operator with two line ends added.
    EXPECT_TRUE(told.enforce(2, 1, recheck));
    EXPECT_FALSE(recheck);
    EXPECT_EQ(told.playlist.upcoming(), (std::vector<Index>{2, 3}));
    EXPECT_EQ(told.window.report, QStringList{QStringLiteral("notice\r\r")});

    RulesPreventStation loading(Action::MoveDown);
    loading.playlist.fill(1, {2, 3});
    loading.window.next = QStringLiteral("Next");
    // With a playlist queued, the same situation asks for its load instead, and no notice is
    // shown.
    EXPECT_TRUE(loading.enforce(2, 1, recheck));
    EXPECT_EQ(loading.window.loads, 1);
    EXPECT_TRUE(loading.window.report.isEmpty());
}

TEST(RuleEnforcement, VocalistMoveStopsBelowTheFirstOtherVocalist) {
    RulesPreventStation s(Action::MoveDown);
    for (Index r = 2; r <= 6; ++r) s.track(r, QStringLiteral("Artist %1").arg(r));
    s.library.tracks[2].vocalist = QStringLiteral("Male");
    s.library.tracks[3].vocalist = QStringLiteral("male");  // same, other case
    s.library.tracks[5].vocalist = QStringLiteral("Female");
    s.playlist.fill(1, {2, 3, -1, 5, 6});
    bool recheck = false;
    // Passing kVocalistLimit as the limit makes the move stop by vocalist and not by time. Record
    // 2 passes 3 (same voice, case ignored), then the break, then 5, the first with another
    // vocalist, and goes no further.
    EXPECT_TRUE(s.enforce(1, 1, recheck, 0, rules::RuleEnforcement::kVocalistLimit));
    // Past the same vocalist and the break, stopped under the female vocalist.
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{3, -1, 5, 2, 6}));
}

TEST(RuleEnforcement, ReplacementComesFromTheRowsCategoryWhileTheTrackIsInIt) {
    struct Case {
        const char* name;
        QString meta;
        Index expected;
        QString category;
    };
    const Case cases[] = {
        {"filled from its second category", "Jazz", 21, "Jazz"},
        {"no longer in the row's category", "Blues", 11, "Rock"},
        {"no category meta", "", 11, "Rock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesPreventStation s(Action::Replace);
        // The track is in Rock and Jazz. A row marked Jazz draws 21 from Jazz; one marked Blues,
        // which the track is not in, falls back to Rock, as does a row without a mark.
        s.track(2, QStringLiteral("A"), {}, QStringLiteral("Rock/Jazz"));
        s.library.rotation[QStringLiteral("Rock")] = {2, 11};  // itself first: asked again
        s.library.rotation[QStringLiteral("Jazz")] = {21};
        s.library.rotation[QStringLiteral("Blues")] = {31};
        s.playlist.fill(1, {2});
        if (!c.meta.isEmpty()) s.playlist.at(1).meta[QStringLiteral("category")] = c.meta;
        bool recheck = false;
        EXPECT_TRUE(s.enforce(1, 1, recheck));
        EXPECT_EQ(s.playlist.CuedRecord(1), c.expected);
        // The replacement changes the record but leaves the row's own category mark as it was,
        // even when that mark was not used.
        EXPECT_EQ(s.playlist.at(1).meta.value(QStringLiteral("category")), c.meta);
        ASSERT_EQ(s.library.reconciled.size(), 1u);
        EXPECT_EQ(s.library.reconciled[0].second, c.category);
    }
}

TEST(RuleEnforcement, MissingCategoryIsReportedAndLoggedAndTheRowStays) {
    RulesPreventStation s(Action::Replace);
    // No rotation has this name, so categoryExists answers false and there is nothing to draw
    // from.
    s.track(2, QStringLiteral("A"), {}, QStringLiteral("Gone"));
    s.playlist.fill(1, {2});
    bool recheck = false;
    // The call still returns true, and the same text goes to the window's stamped lines and to the
    // play log.
    EXPECT_TRUE(s.enforce(1, 1, recheck));
    const QString text =
        QStringLiteral("Rules: Could not replace track due to missing category \u201CGone\u201D.");
    EXPECT_EQ(s.window.stamped, QStringList{text});
    EXPECT_EQ(s.log.written, QStringList{text});
    EXPECT_EQ(s.playlist.CuedRecord(1), 2);
}
