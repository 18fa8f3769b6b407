// The category browser's tick rules: clicks on names and boxes with and without Command and
// Control, Space, the choice they hand on and the ticks a rebuild restores.
#include <gtest/gtest.h>

#include "categories/CatBrowserTicks.h"

using namespace catbrowser;

namespace {

Ticks of(std::initializer_list<int> on, int rows = 6) {
    Ticks ticks(rows, false);
    for (const int r : on) ticks[r] = true;
    return ticks;
}

TEST(CatBrowserTicks, Clicks) {
    struct Case {
        const char* name;
        Ticks before;
        int row, x;
        bool command, control;
        Ticks after;
    };
    const Case cases[] = {
        {"a name chooses it alone", of({2, 3, 4}), 5, 40, false, false, of({5})},
        {"a box adds a category", of({2, 3, 4}), 5, 10, false, false, of({2, 3, 4, 5})},
        {"x 17 is still the box", of({2}), 3, 17, false, false, of({2, 3})},
        {"x 18 is the name", of({2}), 3, 18, false, false, of({3})},
        {"the last box unticked ticks All", of({3}), 3, 5, false, false, of({0})},
        {"Uncategorized clears the rest", of({2, 3}), 1, 5, false, false, of({1})},
        {"a category clears All", of({0}), 4, 5, false, false, of({4})},
        {"Command on a name adds it", of({2}), 4, 40, true, false, of({2, 4})},
        {"Control on a box chooses alone", of({2, 3}), 4, 5, false, true, of({4})},
        {"Command on an unticked box ticks every category", of({2}), 4, 5, true, false,
         of({2, 3, 4, 5})},
        {"Command on a ticked box unticks them all", of({2, 3, 4, 5}), 4, 5, true, false, of({0})},
    };
    for (const Case& c : cases) {
        Ticks ticks = c.before;
        click(ticks, c.row, c.x, c.command, c.control);
        EXPECT_EQ(ticks, c.after) << c.name;
    }
}

TEST(CatBrowserTicks, SpaceAndTheChoiceHandedOn) {
    Ticks ticks = of({2});
    spaceOrReturn(ticks, 3, true);  // Control adds
    EXPECT_EQ(ticks, of({2, 3}));
    spaceOrReturn(ticks, 4, false);
    EXPECT_EQ(ticks, of({4}));

    const QStringList rows{"All Categories", "Uncategorized", "Blues", "Jazz", "Rock", "Pop"};
    EXPECT_EQ(catnum(of({0})), 1);
    EXPECT_EQ(catnum(of({1})), 0);
    EXPECT_EQ(catnum(of({4})), 4);
    EXPECT_EQ(catnum(of({3, 4})), -1);
    EXPECT_EQ(catnum(of({})), 1);
    EXPECT_EQ(catpopsel(rows, of({3, 4})), "/Jazz/Rock");

    EXPECT_EQ(restore(rows, "/jazz/Rock"), of({3, 4}));
    EXPECT_EQ(restore(rows, "/Gone"), of({0}));  // a renamed category: All again
    EXPECT_EQ(restore(rows, ""), of({0}));
}

// 102 rows in a list 20 rows high: a restored tick past the first page comes into view, the
// last page kept full; otherwise the remembered place stays, held to the last page too.
TEST(CatBrowserTicks, TheScrollAfterARebuild) {
    const auto at = [](int row) { return of({row}, 102); };
    EXPECT_EQ(scrollAfterBuild(at(90), 102, 20.0, 0), 83);
    EXPECT_EQ(scrollAfterBuild(at(30), 102, 20.0, 0), 30);
    EXPECT_EQ(scrollAfterBuild(at(10), 102, 20.0, 50), 50);
    EXPECT_EQ(scrollAfterBuild(at(10), 102, 20.0, 95), 83);
    EXPECT_EQ(scrollAfterBuild(of({0}, 5), 5, 20.0, 3), 0);  // every row fits
}

}  // namespace
