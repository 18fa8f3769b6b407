// Tracks whose own play-date or daypart restriction forbids them now: taken out of the
// upcoming rows by replacement or removal in every mode, the operator told in warn mode, and
// an unreadable restriction never taking a track out.
#include <gtest/gtest.h>

#include "RulesFixture.h"

using namespace rulestest;
using Mode = rules::RulesSettings::Mode;
using Action = rules::RulesSettings::Action;

// The forbidden track is record 2 at position 1 in each case. A move down would give 3, 2, 4, so
// the expected 3, 4 shows a removal even where the action is MoveDown.
TEST(RulesRestrictedRows, RestrictedTrackIsTakenOutWhateverTheMode) {
    struct Case {
        const char* name;
        Mode mode;
        Action action;
        bool daypart;
        std::vector<Index> upcoming;
        int reportLines;
    };
    const Case cases[] = {
        {"warn removes and tells", Mode::Warn, Action::MoveDown, false, {3, 4}, 1},
        {"move down removes, never moves", Mode::Prevent, Action::MoveDown, false, {3, 4}, 0},
        {"remove", Mode::Prevent, Action::Remove, true, {3, 4}, 0},
        {"replace from the category", Mode::Prevent, Action::Replace, true, {11, 3, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesStation s;
        s.settings.mode = c.mode;
        s.settings.action = c.action;
        // Each track has its own artist, so the restriction is the reason a row changes. Record 11
        // is in the library but not in the playlist; it can enter through the Rock rotation alone.
        for (Index r : {2, 3, 4, 11}) s.track(r, QStringLiteral("Artist %1").arg(r));
        (c.daypart ? s.library.tracks[2].daypartAllowed : s.library.tracks[2].dateAllowed) = false;
        s.library.rotation[QStringLiteral("Rock")] = {11};
        s.playlist.fill(1, {2, 3, 4});
        s.pass();
        EXPECT_EQ(s.playlist.upcoming(), c.upcoming);
        ASSERT_EQ(s.window.report.size(), c.reportLines);
        EXPECT_EQ(s.playlist.draws, 1);
    }
}

TEST(RulesRestrictedRows, WarningNamesTheTrackAndItsDays) {
    RulesStation s;
    s.track(2, QStringLiteral("Band X"), QStringLiteral("Intro"));
    s.library.tracks[2].dateAllowed = false;
    s.playlist.fill(1, {2});
    s.pass();
    // The two dates are the fixed ones that restrictDateSpan gives in the fixture, and the lines
    // of the message are parted by carriage returns.
    EXPECT_EQ(s.window.report,
              QStringList{QStringLiteral("Warning: \u201CIntro / Band X\u201D\rhas a restricted "
                                         "play date set from: 1/5/26 to 1/10/26 \rand was "
                                         "removed from the playlist.\r")});
}

TEST(RulesRestrictedRows, UncategorisedTrackIsRemovedAtOnceAndThePassEnds) {
    RulesStation s;
    s.settings.mode = Mode::Prevent;
    s.settings.action = Action::Replace;
    // The explicit empty category replaces the default "Rock", which leaves Replace no category to
    // draw from, so the track is removed instead.
    s.track(2, QStringLiteral("A"), {}, QString());
    s.library.tracks[2].dateAllowed = false;
    s.track(3, QStringLiteral("B"));
    s.library.tracks[3].daypartAllowed = false;
    s.playlist.fill(1, {2, 3});
    s.pass();
    // Record 3 is forbidden as well but stays, because the removal ended this pass. The missing
    // draw below confirms the early end.
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{3}));  // position 2 left for later
    EXPECT_EQ(s.playlist.draws, 0);
}

TEST(RulesRestrictedRows, AnUnreadableRestrictionLetsTheTrackStay) {
    RulesStation s;
    s.settings.mode = Mode::Prevent;
    s.settings.action = Action::Remove;
    s.track(2, QStringLiteral("A"));
    s.library.tracks[2].restrictionThrows = true;
    // Without the exception this value would get the track removed. The exception comes first, so
    // the track stays, and the pass still runs on to its draw.
    s.library.tracks[2].dateAllowed = false;
    s.playlist.fill(1, {2});
    s.pass();
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{2}));
    EXPECT_EQ(s.playlist.draws, 1);
}
