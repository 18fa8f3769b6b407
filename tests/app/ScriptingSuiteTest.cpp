// The scripting suite's commands over the main window's own operations: each does what its
// button does, with the suite's own rules (stop and start only change a playlist that is
// the other way, the microphone button first shows the opposite state, a track or category
// goes in as the next row, then start or segue), no administration check of their own, and
// the messages of a failed insert.
#include <gtest/gtest.h>

#include "ScriptingDoubles.h"
#include "app/scripting/ScriptingSuite.h"

namespace {

using scripting::Outcome;

struct SuiteFixture : ::testing::Test {
    UiServicesDouble ui;
    ScriptingLibrary library;
    ScriptedWindow window;
    ScriptedSwitches switches;
    scripting::ScriptingSuite suite;

    SuiteFixture() { ui.adminMode = true; }
    std::vector<zuDb::Index> rows() {
        std::vector<zuDb::Index> out;
        for (int row = 1; row <= window.list.listCount; ++row)
            out.push_back(window.list.recordAt(row));
        return out;
    }
};

TEST_F(SuiteFixture, TransportCommandsChangeOnlyWhatTheyNameAndSwitchesGoThrough) {
    struct Case {
        const char* name;
        bool startedBefore;
        std::function<Outcome(scripting::ScriptingSuite&)> command;
        QStringList windowCalls, switchCalls;
    };
    const Case cases[] = {
        {"segue", false, [](auto& s) { return s.segue(); }, {"segue"}, {}},
        {"stop while stopped", false, [](auto& s) { return s.stop(); }, {}, {}},
        {"stop while started", true, [](auto& s) { return s.stop(); }, {"playstart"}, {}},
        {"start while started", true, [](auto& s) { return s.start(); }, {}, {}},
        {"start while stopped", false, [](auto& s) { return s.start(); }, {"playstart"}, {}},
        {"automatic mode", false, [](auto& s) { return s.automaticMode(true); }, {}, {"auto(1)"}},
        {"events", false, [](auto& s) { return s.events(false); }, {}, {"events(0)"}},
        {"rules", false, [](auto& s) { return s.rules(true); }, {}, {"rules(1)"}},
        // The window is asked for the state wanted.
        {"microphone on", false, [](auto& s) { return s.microphone(true); }, {"talkOver(1)"}, {}},
        {"microphone off", false, [](auto& s) { return s.microphone(false); }, {"talkOver(0)"}, {}},
        {"quit", false, [](auto& s) { return s.quit(); }, {"raise", "quit"}, {}},
    };
    for (const Case& c : cases) {
        window.calls.clear();
        switches.calls.clear();
        window.started = c.startedBefore;
        EXPECT_EQ(c.command(suite), Outcome::Done) << c.name;
        EXPECT_EQ(window.calls, c.windowCalls) << c.name;
        EXPECT_EQ(switches.calls, c.switchCalls) << c.name;
    }
}

// A locked station runs every command as its button would: no login window is asked for
// (a bus call would wait on it for nobody) and nothing is refused.
TEST_F(SuiteFixture, CommandsRunWithoutAnAdministrationCheckOnALockedStation) {
    ui.adminMode = false;
    EXPECT_EQ(suite.events(true), Outcome::Done);
    EXPECT_EQ(suite.rules(true), Outcome::Done);
    EXPECT_EQ(suite.microphone(true), Outcome::Done);
    EXPECT_EQ(suite.insertTrack(QStringLiteral("Blue Moon"), false), Outcome::Done);
    EXPECT_EQ(suite.openPlaylist(QStringLiteral("Morning"), false, false), Outcome::Done);
    EXPECT_EQ(switches.calls, (QStringList{"events(1)", "rules(1)"}));
    EXPECT_TRUE(window.calls.contains(QStringLiteral("talkOver(1)")));
    EXPECT_EQ(rows(), (std::vector<zuDb::Index>{1}));
    EXPECT_FALSE(ui.calls.contains(QStringLiteral("isAdminModeElseShowLogin")));
}

TEST_F(SuiteFixture, InsertTrackPutsTheFirstPhraseMatchNextAndStartsAStoppedPlaylist) {
    ASSERT_EQ(suite.insertTrack(QStringLiteral("Blue Moon"), false), Outcome::Done);
    EXPECT_EQ(rows(), (std::vector<zuDb::Index>{1}));
    EXPECT_EQ(window.calls, (QStringList{"cueNext(1)", "playstart"}));

    // Started, without interrupt: the row goes in and playback goes on.
    window.calls.clear();
    ASSERT_EQ(suite.insertTrack(QStringLiteral("moonlight"), false), Outcome::Done);
    EXPECT_EQ(rows(), (std::vector<zuDb::Index>{3, 1}));
    EXPECT_EQ(window.calls, (QStringList{"cueNext(1)"}));

    // Interrupt segues to it at once.
    window.calls.clear();
    ASSERT_EQ(suite.insertTrack(QStringLiteral("Rising"), true), Outcome::Done);
    EXPECT_EQ(window.calls, (QStringList{"cueNext(1)", "segue"}));
}

TEST_F(SuiteFixture, InsertTrackWithoutAMatchSaysSoInTheReportAndThePlayLog) {
    EXPECT_EQ(suite.insertTrack(QStringLiteral("Moon Blue"), false), Outcome::NoMatch);
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(ui.logLines, QStringList{scripting::ScriptingSuite::noMatchText("Moon Blue")});
    EXPECT_TRUE(scripting::ScriptingSuite::noMatchText("x").endsWith(QStringLiteral("for “x”")));
}

TEST_F(SuiteFixture, ABreakAtTheCuePointKeepsAStoppedPlaylistStopped) {
    window.list.addRow(-1, false);
    window.list.cueOffset = 1;
    ASSERT_EQ(suite.insertCategory(QStringLiteral("Pop"), false), Outcome::Done);
    ASSERT_EQ(window.list.listCount, 2);
    const zuDb::Index drawn = window.list.recordAt(2);
    EXPECT_TRUE(drawn == 2 || drawn == 3) << drawn;
    EXPECT_EQ(window.list.rowMeta(2, QStringLiteral("category")), QStringLiteral("Pop"));
    // The cueing of the main loop notices the new row; nothing is cued or started here.
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(suite.insertCategory(QStringLiteral("Jazz"), false), Outcome::NoMatch);
}

TEST_F(SuiteFixture, AnInsertedPlaylistLeavesTheNextLoadAndTheNameAsTheyWere) {
    window.next = QStringLiteral("Evening");
    window.name = QStringLiteral("Afternoon");
    window.placeLoadsAtOnce = false;
    ASSERT_EQ(suite.openPlaylist(QStringLiteral("Jingles"), true, false), Outcome::Done);
    EXPECT_EQ(window.calls, QStringList{"load(Jingles,0,1)"});
    // Its rows arrive; then start-or-segue sees them.
    window.list.addRow(3, false);
    window.placeLoad();
    EXPECT_EQ(window.next, QStringLiteral("Evening"));
    EXPECT_EQ(window.name, QStringLiteral("Afternoon"));
    EXPECT_EQ(window.calls.last(), QStringLiteral("playstart"));

    // Replacing: the new name stays for the next load; interrupt segues.
    window.calls.clear();
    window.placeLoadsAtOnce = true;
    ASSERT_EQ(suite.openPlaylist(QStringLiteral("Night"), false, true), Outcome::Done);
    EXPECT_EQ(window.next, QStringLiteral("Night"));
    EXPECT_EQ(window.calls, (QStringList{"load(Night,1,0)", "segue"}));

    // A playlist with nothing below the cue point starts nothing.
    window.list.deleteAllRows(false);
    window.started = false;
    window.calls.clear();
    suite.openPlaylist(QStringLiteral("Empty"), false, false);
    EXPECT_EQ(window.calls, QStringList{"load(Empty,1,0)"});
}

}  // namespace
