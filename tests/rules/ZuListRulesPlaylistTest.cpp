// A rules pass on a real track list: the warnings table the list draws, a move down that
// the selection follows, a removal, and a replacement that keeps the row's meta.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "controls/FakeRecords.h"
#include "controls/ZuListModel.h"
#include "mainwindow/rules/ZuListRulesPlaylist.h"

using namespace rulestest;

namespace {

struct RulesListStation : RulesStation {
    FakeRecords records{100};
    ZuListModel list;
    ZuListRulesPlaylist rows{list};

    RulesListStation() {
        list.library = &records;
        list.isPlaylist = true;
        for (Index r = 1; r <= 6; ++r) track(r, QStringLiteral("Artist %1").arg(r));
        for (Index r : {1, 2, 3, 4, 5, 6}) list.addRow(r, false);
        list.cueOffset = 1;  // record 1 on air
        settings.artist = {true, 30};
        played(1, 5);
    }
    std::vector<Index> upcoming() const {
        std::vector<Index> out;
        for (int p = 1; p <= list.cueCount(); ++p) out.push_back(list.CuedRecord(p));
        return out;
    }
    void passOverList() {
        rules::RulesContext c{rows, library, log, window, settings, [this] { return now; }, {}};
        rules::RulesCheckPass(c, semaphore, todayRead).RulesRunCheck();
    }
};

}  // namespace

TEST(RulesOnATrackList, WarningsGoToTheListsTable) {
    RulesListStation s;
    s.list.RuleWarnings[4] = {QStringLiteral("old"), QStringLiteral("9")};
    s.track(3, QStringLiteral("Artist 1"));
    s.passOverList();
    EXPECT_EQ(s.list.RuleWarnings[2][0],
              QStringLiteral("Artist 1 or related artist played within 8 minutes."));
    EXPECT_EQ(s.list.RuleWarnings[2][1], QStringLiteral("3"));
    EXPECT_TRUE(s.list.RuleWarnings[4][0].isEmpty());
    EXPECT_EQ(s.upcoming(), (std::vector<Index>{2, 3, 4, 5, 6}));
}

TEST(RulesOnATrackList, MovedRemovedAndReplacedRows) {
    using Action = rules::RulesSettings::Action;
    struct Case {
        const char* name;
        Action action;
        std::vector<Index> upcoming;
    };
    const Case cases[] = {
        // Three minutes a row never takes it 45 minutes on: it goes to the end of the list
        // and the operator is told.
        {"moved to the end", Action::MoveDown, {3, 4, 5, 6, 2}},
        {"removed", Action::Remove, {3, 4, 5, 6}},
        {"replaced", Action::Replace, {8, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RulesListStation s;
        s.settings.mode = rules::RulesSettings::Mode::Prevent;
        s.settings.action = c.action;
        s.track(2, QStringLiteral("Artist 1"));
        s.track(8, QStringLiteral("Artist 8"));
        s.library.rotation[QStringLiteral("Rock")] = {8};
        s.list.setRowMeta(2, QStringLiteral("category"), QStringLiteral("Rock"));
        s.passOverList();
        EXPECT_EQ(s.upcoming(), c.upcoming);
        if (c.action == Action::Replace) {
            EXPECT_EQ(s.list.rowMeta(2, QStringLiteral("category")), QStringLiteral("Rock"));
        }
        if (c.action == Action::MoveDown) {
            EXPECT_EQ(s.list.selectedRecord, 2);
            EXPECT_EQ(s.window.report.size(), 1);
        }
    }
}
