// The category editor's rules on plain values: the tick rules of its list, the categories
// several tracks start from, the modes, and the reshuffle schedule pop-up.
#include <gtest/gtest.h>

#include "categories/CategoryAssignment.h"
#include "categories/CategoryEditorMode.h"
#include "categories/CategoryTicks.h"
#include "categories/ReshuffleSchedules.h"
#include "categories/SampleCategories.h"
#include "core/TR.h"

using categories::Tick;
using categories::Ticks;

namespace {

// The none row, then the categories: "." off, "x" on.
Ticks ticksOf(const char* text) {
    Ticks ticks;
    for (const char* c = text; *c; ++c) ticks.push_back(*c == 'x' ? Tick::On : Tick::Off);
    return ticks;
}

TEST(CategoryTickRules, BoxesSpaceAndDoubleClick) {
    struct Case {
        const char* before;  // the clicked row's new state already in place
        int row;
        enum { Box, Space, Double } how;
        bool command, control;
        const char* after;
    };
    const Case cases[] = {
        {"xx.x", 0, Case::Box, false, false, "x..."},  // none row ticked clears the rest
        {"....", 0, Case::Box, false, false, "...."},  // none row unticked changes nothing
        {"xx..", 1, Case::Box, false, false, ".x.."},  // a category clears the none row
        {".xxx", 2, Case::Box, false, true, "..x."},   // Control: the only tick
        {".x.x", 2, Case::Box, false, true, "...."},   // Control unticking: no tick left
        {"..x.", 2, Case::Box, true, false, ".xxx"},   // Command: all take its state
        {"x..x", 2, Case::Box, true, false, "...."},
        {"xx.x", 0, Case::Box, true, false, "x..."},     // Command on the none row: none rule
        {".x.x", 2, Case::Space, false, false, "..x."},  // Space: the only tick
        {"..x.", 2, Case::Space, false, false, "..x."},  // again: stays ticked
        {".x.x", 2, Case::Space, false, true, ".xxx"},   // Control-Space toggles on
        {".xxx", 2, Case::Space, false, true, ".x.x"},   // and off
        {".x.x", 0, Case::Space, false, false, "x..."},  // Space on the none row
        {"x.x.", 3, Case::Double, false, false, "...x"},
    };
    for (const Case& c : cases) {
        Ticks ticks = ticksOf(c.before);
        if (c.how == Case::Box) {
            categories::boxChanged(ticks, c.row, {c.command, c.control});
        } else if (c.how == Case::Space) {
            categories::spacePressed(ticks, c.row, c.control);
        } else {
            categories::tickOnly(ticks, c.row);
        }
        EXPECT_EQ(ticks, ticksOf(c.after)) << c.before << " row " << c.row;
    }
}

TEST(CategoryTickRules, TypeAheadFindsFirstAtOrAfter) {
    const QStringList rows = {"[None]", "Blues", "Pop", "R&B", "Rock"};
    EXPECT_EQ(categories::firstAtOrAfter(rows, 1, "br"), 2);  // past "Blues": "Pop"
    EXPECT_EQ(categories::firstAtOrAfter(rows, 1, "r"), 3);
    EXPECT_EQ(categories::firstAtOrAfter(rows, 1, "ro"), 4);
    EXPECT_EQ(categories::firstAtOrAfter(rows, 1, "z"), -1);
    EXPECT_EQ(categories::firstAtOrAfter(rows, 1, "["), 1);  // the none row is never chosen
}

TEST(CategoryAssignmentRules, SeveralTracksPresetOnlyATextTheyAllShare) {
    EXPECT_EQ(categories::commonCategories({"Rock/Jazz", "rock/jazz", "Rock/Jazz"}),
              QStringLiteral("Rock/Jazz"));
    EXPECT_EQ(categories::commonCategories({"Rock/Jazz", "Rock/Jazz", "Rock"}), QString());
    EXPECT_EQ(categories::commonCategories({"Rock/Jazz", "Jazz/Rock"}), QString());  // order
    EXPECT_TRUE(categories::carries("Rock Classics/Pop", "pop"));
    EXPECT_FALSE(categories::carries("Rock Classics/Pop", "Rock"));
}

TEST(CategoryEditorModes, TitlesBoxesAndSelection) {
    struct Case {
        const char* mode;
        QString title;
        bool boxes, single;
        QString ok;
    };
    const Case cases[] = {
        {"Edit Media", TR::TRSelect_EditCategories(), true, false, TR::TROK()},
        {"add event", TR::TRSelectCategory(), false, true, TR::TROK()},
        {"Import", TR::TRSelectMultiple_ell(), true, false, TR::TROK()},
        {"Rules", QStringLiteral("Ignore categories"), true, false, TR::TROK()},
        {"Logging", QStringLiteral("Ignore categories"), true, false, TR::TROK()},
        {"playlist", TR::TRSavePlaylistAsCategory_ell(), false, true, TR::TRSave()},
        {"Kelvara", TR::TRSelect_EditCategories(), true, false, TR::TRSave()},
        {"Log", TR::TRSelect_EditCategories(), false, false, TR::TROK()},
        {"", TR::TRSelect_EditCategories(), false, false, TR::TROK()},
    };
    for (const Case& c : cases) {
        const categories::EditorMode m = categories::editorMode(QString::fromUtf8(c.mode));
        EXPECT_EQ(m.title, c.title) << c.mode;
        EXPECT_EQ(m.tickBoxes, c.boxes) << c.mode;
        EXPECT_EQ(m.singleRow, c.single) << c.mode;
        EXPECT_EQ(m.okCaption, c.ok) << c.mode;
    }
    EXPECT_EQ(categories::selectedTracksTitle(3), QStringLiteral("(3 Selected Tracks)"));
}

TEST(ReshuffleSchedulePopup, RowsMapToStoredTexts) {
    const QString stored = QStringLiteral(
        "Every 1 Rotation,Once A Day,Never,,Once A Day,Every 2 Days,Every 3 Days,Every 4 "
        "Days,Every 5 Days,Every 6 Days,Every 7 Days,Every 2 Weeks,Once A Month,,Every 1 "
        "Rotation,Every 2 Rotations,Every 3 Rotations,Every 4 Rotations,Every 5 "
        "Rotations,Every 10 Rotations,Every 25 Rotations,Every 50 Rotations,Every 100 "
        "Rotations");
    const QStringList fields = stored.split(u',');
    ASSERT_EQ(fields.size(), categories::kPopupRows);
    for (int row = 0; row < categories::kPopupRows; ++row) {
        EXPECT_EQ(categories::popupStored(row), fields[row]) << row;
        EXPECT_EQ(categories::popupSeparator(row), fields[row].isEmpty()) << row;
    }
    EXPECT_EQ(categories::popupShown(1), QStringLiteral("Once a Day"));
    // The first three rows stand ahead of their twins.
    EXPECT_EQ(categories::popupRowForShown(QStringLiteral("never")), 2);
    EXPECT_EQ(categories::popupRowForShown(QStringLiteral("Every 1 Rotation")), 0);
    EXPECT_EQ(categories::popupRowForShown(TR::TRAtStartup()), -1);
    EXPECT_EQ(categories::shownSchedule(QStringLiteral("once a month")),
              QStringLiteral("Once a Month"));
    EXPECT_EQ(categories::shownSchedule(QStringLiteral("Sometimes")), QString());
    EXPECT_EQ(categories::storedSchedules().size(), 20);
    EXPECT_EQ(categories::sampleCategoryNames().size(), 47);
}

}  // namespace
