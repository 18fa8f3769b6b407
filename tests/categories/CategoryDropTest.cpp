// What a drop on a category row of the browser does to each dropped track, by the row and
// the keys held.
#include <gtest/gtest.h>

#include "CategoryTestLibrary.h"
#include "categories/CategoryDrop.h"

namespace {

using categories::DropKeys;

// Drops records on a category row through categories::applyDrop, then reads each one's
// slash-separated category string back from the library. One test walks a table of rows and held
// keys; the other drops several records at once and also counts the tag updates left pending. The
// library they share comes from CategoriesTestBase.
class CategoryDropTest : public ::testing::Test, protected CategoriesTestBase {};

TEST_F(CategoryDropTest, EachRowAndKeyGivesItsCategories) {
    constexpr DropKeys none{}, option{.option = true}, control{.control = true},
        shift{.shift = true}, shiftOption{.option = true, .shift = true};
    // `selected` matters to a shift drop, which takes that category away; empty means no row is
    // selected.
    struct Case {
        const char* name;
        const char* target;
        const char* selected;
        DropKeys keys;
        const char* before;
        const char* after;
    };
    // With shift, Rock selected and Soul the target, "Jazz/Rock" loses Rock and gains Soul, giving
    // "Jazz/Soul", while "Pop" has no Rock to move and stays as it is.
    const Case cases[] = {
        {"plain adds", "Soul", "", none, "Pop", "Pop/Soul"},
        {"plain keeps a category once", "Rock", "", none, "Rock", "Rock"},
        {"option leaves only the target", "Soul", "", option, "Jazz/Rock", "Soul"},
        {"control leaves only the target", "Soul", "", control, "Jazz/Rock", "Soul"},
        {"option wins over shift", "Soul", "Rock", shiftOption, "Jazz/Rock", "Soul"},
        {"shift moves from the selected", "Soul", "Rock", shift, "Jazz/Rock", "Jazz/Soul"},
        {"shift leaves a track without it", "Soul", "Rock", shift, "Pop", "Pop"},
        {"shift with no selected row", "Soul", "", shift, "Pop", "Pop"},
        {"shift onto a category it has", "Jazz", "Rock", shift, "Jazz/Rock", "Jazz"},
        {"uncategorized strips", "Uncategorized", "", none, "Jazz/Rock", ""},
        {"uncategorized strips with shift", "uncategorized", "Rock", shift, "Jazz/Rock", ""},
        {"uncategorized strips with option", "Uncategorized", "", option, "Pop", ""},
    };
    for (const Case& c : cases) {
        // A new record for each case, so no case starts from the categories an earlier drop left.
        const auto record = db.add(QStringLiteral("Eve"), QString::fromUtf8(c.before));
        categories::applyDrop(db, {record}, QString::fromUtf8(c.target),
                              QString::fromUtf8(c.selected), c.keys);
        EXPECT_EQ(db.categories(record, 0), QString::fromUtf8(c.after)) << c.name;
    }
}

TEST_F(CategoryDropTest, EveryDroppedTrackHasItsCategoriesQueuedForItsFile) {
    // `pop` is listed twice: its second drop must neither double Soul nor raise the pending count,
    // so three entries give two requests.
    categories::applyDrop(db, {pop, rock, pop}, QStringLiteral("Soul"), QString(), {});
    EXPECT_EQ(db.categories(pop, 0), "Pop/Soul");
    EXPECT_EQ(db.categories(rock, 0), "Rock/Soul");
    EXPECT_EQ(db.updateTagsPending(), 2);  // one request per track, the later replacing
}

}  // namespace
