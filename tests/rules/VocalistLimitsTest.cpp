// The vocalist limits in the rules check pass: the run that ends with each upcoming row, from
// the played run, with breaks and rows the rules leave alone passed over and other vocalists
// breaking it; the played rows the playlist still shows are not counted a second time; the
// move-down until the vocalist changes; the limits as stored.
#include <gtest/gtest.h>

#include "RulesFixture.h"
#include "core/SettingsIds.h"

using namespace rulestest;
using Mode = rules::RulesSettings::Mode;

namespace {

// Records by vocalist: 1-9 "Male", 11-19 "Female", 21 "Duet", 22 empty, 23 "male", 31 a
// male track of the excluded category "Jingles".
struct VocalistStation : RulesStation {
    VocalistStation() {
        auto add = [this](Index r, const char* vocalist, const char* category = "Rock") {
            track(r, QStringLiteral("Artist %1").arg(r), {}, QString::fromLatin1(category));
            library.tracks[r].vocalist = QString::fromLatin1(vocalist);
        };
        for (Index r = 1; r <= 9; ++r) add(r, "Male");
        for (Index r = 11; r <= 19; ++r) add(r, "Female");
        add(21, "Duet");
        add(22, "");
        add(23, "male");
        add(31, "Male", "Jingles");
        settings.excludedCategories = QStringLiteral("Jingles");
        settings.vocalists = {true, 2, 2};
    }
    std::vector<int> warned() const {
        std::vector<int> out;
        for (int p = 1; p < 6; ++p)
            if (!playlist.warnings[static_cast<size_t>(p)][0].isEmpty()) out.push_back(p);
        return out;
    }
};

}  // namespace

TEST(VocalistLimits, RunsThatBreakALimitAreWarned) {
    struct Case {
        const char* name;
        std::initializer_list<Index> upcoming;
        int playedMale, playedFemale;
        double male, female;
        bool on;
        std::vector<int> warned;
    };
    const Case cases[] = {
        {"the third male in a row", {2, 3, 4}, 1, 0, 2, 2, true, {2, 3}},
        {"limits off", {2, 3, 4}, 1, 0, 2, 2, false, {}},
        {"a duet breaks the run", {2, 21, 3}, 1, 0, 2, 2, true, {}},
        {"an empty vocalist breaks the run", {2, 22, 3}, 1, 0, 2, 2, true, {}},
        {"a break row does not", {2, -1, 3}, 1, 0, 2, 2, true, {3}},
        {"an excluded track neither counts nor breaks", {2, 31, 3}, 0, 0, 1, 2, true, {3}},
        {"letter case is ignored", {23, 2}, 1, 0, 2, 2, true, {2}},
        {"female limit, male limit high", {12, 13}, 0, 1, 9, 2, true, {2}},
        {"a female track starts afresh", {11, 2, 3}, 2, 0, 2, 2, true, {}},
        {"limit 0 lets no male pass", {2, 11}, 0, 0, 0, 2, true, {1}},
        {"a limit of 9 lets the run go on", {2, 3, 4}, 5, 0, 9, 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VocalistStation s;
        s.settings.vocalists = {c.on, c.male, c.female};
        s.playedRun = {c.playedMale, c.playedFemale};
        s.playlist.fill(5, c.upcoming);
        s.pass();
        EXPECT_EQ(s.warned(), c.warned);
    }
}

// The playlist still shows five played male rows and the male on air; the played run of 6
// already holds them, so the first upcoming male makes 7, not 13.
TEST(VocalistLimits, PlayedRowsShownInThePlaylistAreNotCountedTwice) {
    VocalistStation s;
    s.settings.vocalists = {true, 7, 2};
    s.playedRun = {6, 0};
    s.playlist.fill(1, {});
    s.playlist.rows = {{1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {}}, {7, {}}, {8, {}}};
    s.playlist.cue = 6;
    s.pass();
    EXPECT_EQ(s.warned(), (std::vector<int>{2}));
}

TEST(VocalistLimits, PreventMovesTheTrackDownUntilTheVocalistChanges) {
    VocalistStation s;
    s.settings.mode = Mode::Prevent;
    s.playedRun = {1, 0};
    s.playlist.fill(9, {2, 3, 4, 11});
    s.pass();
    EXPECT_EQ(s.playlist.upcoming(), (std::vector<Index>{2, 11, 4, 3}));
    EXPECT_TRUE(s.warned().empty());
}

TEST(VocalistLimits, LimitsAsStored) {
    struct Case {
        const char* on;
        const char* male;
        const char* female;
        bool expectedOn;
        double male_, female_;
    };
    const Case cases[] = {
        {"1", "3", "0", true, 3, 0},
        {"0", "", "12", false, 2, 9},  // nothing stored shows the field's 2; above 9 shows 9
        {"1", "x", "1", true, 0, 1},   // a text that is no number counts as 0
    };
    for (const Case& c : cases) {
        const rules::RulesSettings s = rules::RulesSettings::read([&](int id) {
            if (id == SettingsIds::VocalistLimitOn) return QString::fromLatin1(c.on);
            if (id == SettingsIds::MostMaleVocalists) return QString::fromLatin1(c.male);
            if (id == SettingsIds::MostFemaleVocalists) return QString::fromLatin1(c.female);
            return QString();
        });
        EXPECT_EQ(s.vocalists.on, c.expectedOn) << c.male;
        EXPECT_EQ(s.vocalists.male, c.male_) << c.male;
        EXPECT_EQ(s.vocalists.female, c.female_) << c.female;
    }
}
