// The rules check pass: which positions it examines, what it does at the end of the
// playlist, its guard, whether the rules apply to a row, the reading of the day's log files
// and the walk when the cue point moves under it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RulesFixture.h"

using namespace rulestest;

namespace {

// Every track by one artist, played 5 minutes ago; the artist rule on, in warn mode.
struct RulesWarnStation : RulesStation {
    RulesWarnStation() {
        settings.artist = {true, 30};
        for (Index r = 1; r <= 9; ++r) track(r, QStringLiteral("Band X"));
        // played() copies title and artist from the library at the time of the call, so the tracks
        // have to be entered first.
        played(1, 5);
    }
    // Looks through positions 0 to 5, the six slots the playlist double keeps, and returns those
    // with a warning text.
    std::vector<int> warnedPositions() const {
        std::vector<int> out;
        for (int p = 0; p < 6; ++p)
            if (!playlist.warnings[static_cast<size_t>(p)][0].isEmpty()) out.push_back(p);
        return out;
    }
};

}  // namespace

// Every track here would clash, so the warned positions show which rows were examined. With five
// rows, positions 4 and 5 stay unmarked. With the next deck playing, position 1 is skipped and the
// examination still ends at position 3.
TEST(RulesCheckPass, ExaminesTheNextThreeTracksOnly) {
    struct Case {
        const char* name;
        std::initializer_list<Index> upcoming;
        bool nextDeckPlaying;
        std::vector<int> warned;
    };
    const Case cases[] = {
        {"one row", {2}, false, {1}},
        {"two rows", {2, 3}, false, {1, 2}},
        {"five rows", {2, 3, 4, 5, 6}, false, {1, 2, 3}},
        {"next deck already playing", {2, 3, 4, 5}, true, {2, 3}},
        {"break and marker rows are passed over", {2, -1, 3, -3}, false, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesWarnStation s;
        s.playlist.fill(1, c.upcoming);
        s.window.nextPlaying = c.nextDeckPlaying;
        s.pass();
        EXPECT_EQ(s.warnedPositions(), c.warned);
        // The second part of a warning is the record number: "2" when position 1 was warned, and
        // empty when it was skipped.
        EXPECT_EQ(s.playlist.warnings[1][1],
                  c.warned.front() == 1 ? QStringLiteral("2") : QString());
        EXPECT_EQ(s.playlist.draws, 1);
        // As long as a track is coming up, the pass asks for neither a loop nor a load.
        EXPECT_EQ(s.window.loops + s.window.loads, 0);
        EXPECT_FALSE(s.semaphore);
    }
}

TEST(RulesCheckPass, EmptyPlaylistLoadsTheQueuedPlaylistOrLoops) {
    RulesWarnStation looping;
    looping.playlist.fill(1, {});
    // With no row after the one on air, cueCount() is 0. Since no playlist is queued, the window
    // is asked to loop; the second station has one queued and gets a load instead.
    looping.pass();
    EXPECT_EQ(looping.window.loops, 1);
    EXPECT_EQ(looping.window.loads, 0);
    EXPECT_EQ(looping.playlist.draws, 1);

    RulesWarnStation loading;
    loading.playlist.fill(1, {});
    loading.window.next = QStringLiteral("Evening");
    loading.pass();
    EXPECT_EQ(loading.window.loads, 1);
    EXPECT_EQ(loading.window.loops, 0);
}

TEST(RulesCheckPass, APassWhileOneRunsDoesNothingAndWarningsStay) {
    RulesWarnStation s;
    s.playlist.fill(1, {2});
    s.pass();
    ASSERT_FALSE(s.playlist.warnings[1][0].isEmpty());
    // Raises the guard as a running pass would. The emptied log matters as well: if this pass ran
    // after all, it would find no clash and the old warning would disappear.
    s.semaphore = true;
    s.log.today.clear();
    s.pass();
    EXPECT_FALSE(s.playlist.warnings[1][0].isEmpty());
    EXPECT_EQ(s.playlist.draws, 1);
    // The refused pass must leave the guard raised, because it belongs to the pass that raised it.
    EXPECT_TRUE(s.semaphore);
}

TEST(RulesCheckPass, RulesApplyToLibraryTracksNotExemptedFromThem) {
    struct Case {
        const char* name;
        QString categories;
        QString excluded;
        QString rulesMeta;
        rules::RulesSettings::Mode mode;
        bool applies;
    };
    using Mode = rules::RulesSettings::Mode;
    // Excluded names are parted by slashes and compared whole, ignoring case: "ads/JINGLES"
    // exempts Jingles, but "Jingles" does not exempt Jingles2. A track without a category is
    // exempt when it would have to be replaced, as there is no category to replace it from.
    const Case cases[] = {
        {"plain track", "Rock", "", "", Mode::Warn, true},
        {"fetched by a URL event", "urlevents", "", "", Mode::Warn, false},
        {"excluded category, any case", "Rock/Jingles", "ads/JINGLES", "", Mode::Warn, false},
        {"excluded name is whole", "Rock/Jingles2", "Jingles", "", Mode::Warn, true},
        {"marked to be ignored", "Rock", "", "Ignore", Mode::Warn, false},
        {"uncategorised, warned", "", "", "", Mode::Warn, true},
        {"uncategorised, replaced", "", "", "", Mode::Prevent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesStation s;
        s.settings.mode = c.mode;
        s.settings.action = rules::RulesSettings::Action::Replace;
        s.settings.excludedCategories = c.excluded;
        s.track(2, QStringLiteral("A"), {}, c.categories);
        // Position 1 is the track under test and position 2 a break, which the rules must pass
        // over in every case.
        s.playlist.fill(1, {2, -1});
        if (!c.rulesMeta.isEmpty()) s.playlist.at(1).meta[QStringLiteral("rules")] = c.rulesMeta;
        rules::RulesContext context = s.context();
        rules::RulesCheckPass pass(context, s.semaphore, s.todayRead);
        EXPECT_EQ(pass.RulesCheckEnforceTrack(1), c.applies);
        EXPECT_FALSE(pass.RulesCheckEnforceTrack(2));  // a break
    }
}

TEST(RulesCheckPass, TodaysLogFileIsReadByTheFirstPassOnly) {
    QTemporaryDir dir;
    const QString today = dir.filePath(QStringLiteral("today.txt"));
    RulesWarnStation s;
    s.log.today.clear();
    s.log.todayFile = today;
    s.playlist.fill(1, {2});
    s.pass();  // no file yet: nothing read, and never again this run
    EXPECT_TRUE(s.playlist.warnings[1][0].isEmpty());
    QFile file(today);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((rulesLogLine(s.now.addSecs(-300), "S", "Band X") + u'\n').toUtf8());
    file.close();
    // The file now holds a clashing play, yet today's list stays empty: todayRead was set by the
    // first pass although it found no file.
    s.pass();
    EXPECT_TRUE(s.log.today.isEmpty());

    // A second station has its own todayRead, still false, so its first pass does read the file,
    // and the warning appears.
    RulesWarnStation fresh;
    fresh.log.today.clear();
    fresh.log.todayFile = today;
    fresh.playlist.fill(1, {2});
    fresh.pass();
    EXPECT_EQ(fresh.log.today.size(), 1);
    EXPECT_FALSE(fresh.playlist.warnings[1][0].isEmpty());
}

TEST(RulesCheckPass, YesterdaysLogFileIsReadWhileTheSameHourRuleIsOn) {
    QTemporaryDir dir;
    const QString yesterday = dir.filePath(QStringLiteral("yesterday.txt"));
    RulesStation s;
    s.track(2, QStringLiteral("Band X"), QStringLiteral("Intro"));
    QFile file(yesterday);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Yesterday at 14:10 and at 20:00, CRLF line ends; the row starts today at 14:01.
    const QDateTime y = s.now.addDays(-1);
    // The first play falls in the same clock hour as the row's start, 14:10 against 14:01. The one
    // at 20:00 does not, and is there to show that both lines are read.
    file.write((rulesLogLine(y.addSecs(600), "Intro", "Band X") + QStringLiteral("\r\n") +
                rulesLogLine(y.addSecs(6 * 3600), "Intro", "Band X") + QStringLiteral("\r\n"))
                   .toUtf8());
    file.close();
    s.log.yesterdayFile = yesterday;
    s.playlist.fill(1, {2});
    s.pass();
    EXPECT_TRUE(s.log.yesterday.isEmpty());  // rule off: not read

    s.settings.sameHour = true;
    // This is the station's second pass, so yesterday's file is not bound to the first pass in the
    // way today's is.
    s.pass();
    EXPECT_EQ(s.log.yesterday.size(), 2);
    EXPECT_EQ(s.playlist.warnings[1][0],
              QStringLiteral("Intro was played in the same hour yesterday."));
}

TEST(RulesCheckPass, CountsPositionsFromTheCuePointAsItStands) {
    RulesStation s;
    s.settings.mode = rules::RulesSettings::Mode::Prevent;
    s.settings.artist = {true, 30};
    for (Index r = 1; r <= 5; ++r) s.track(r, QStringLiteral("Artist %1").arg(r));
    s.played(3, 10);  // the row at position 2 clashes
    s.playlist.fill(1, {2, 3, 4, 5});
    s.window.next = QStringLiteral("Next");
    // Moved to the end, it asks for the queued playlist, whose load lets a segue happen.
    s.window.onLoad = [&s] {
        s.window.next.clear();
        ++s.playlist.cue;
    };
    // Record 3 clashes at position 2 and moves to the end, giving 2, 4, 5, 3. The load then takes
    // record 2 off the upcoming rows, which leaves 4, 5, 3.
    s.pass();
    EXPECT_EQ(s.window.loads, 1);
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{4, 5, 3}));
}
