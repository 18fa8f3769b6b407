// The artist spread after a shuffle.
#include <gtest/gtest.h>

#include "RotationTestSupport.h"

namespace {

// One record per letter of `artists` ('-' = no artist), placed in rotation column 2.
std::vector<std::int64_t> spread(const std::string& artists) {
    RotationTestDb db;
    db.setCategories({"Pop"});
    std::vector<std::int64_t> order;
    for (char a : artists) {
        // Records are numbered from 1 in the order they are added, so record r belongs to letter r
        // - 1.
        order.push_back(db.add(a == '-' ? QString() : QString(QChar(a)), QStringLiteral("Pop")));
    }
    db.setColumn(2, 1, order);
    // The first record sits at position 2, so the last position is the count plus one: 12 records
    // end at 13.
    db.shoeboxArtistEvenDistro(2, static_cast<zuDb::Index>(order.size()) + 1);
    std::vector<std::int64_t> out;
    for (std::int64_t r : db.column(2)) out.push_back(r);
    EXPECT_EQ(db.pointer(2), 1);
    return out;
}

// Turns record numbers back into letters: for "AABB" the order 1, 3, 2, 4 gives "ABAB".
std::string artistsOf(const std::string& artists, const std::vector<std::int64_t>& order) {
    std::string s;
    for (std::int64_t r : order) s += artists[static_cast<size_t>(r - 1)];
    return s;
}

TEST(ArtistSpreadTest, UnchangedWhenNothingCanMove) {
    // One artist throughout, no artists at all, or no artist twice: in each case the order must
    // come back as it went in.
    for (const std::string a : {"AAA", "AAAAAAAAAAAA", "----------", "ABCDEFGHIJ"}) {
        std::vector<std::int64_t> identity;
        for (size_t i = 1; i <= a.size(); ++i) identity.push_back(static_cast<std::int64_t>(i));
        EXPECT_EQ(spread(a), identity) << a;
    }
}

TEST(ArtistSpreadTest, SeparatesNeighboursAndKeepsEnds) {
    const std::string a = "AABBCCDDEEFF";
    const auto out = spread(a);
    const std::string s = artistsOf(a, out);
    EXPECT_EQ(out.front(), 1);  // position 2 never moves
    EXPECT_EQ(out.back(), 12);  // nor the last position
    int adjacent = 0;
    // The loop leaves out the final pair, since the last record is fixed and its neighbour may
    // share its artist.
    for (size_t i = 1; i + 1 < s.size(); ++i) adjacent += s[i] == s[i - 1];
    EXPECT_EQ(adjacent, 0) << s;
    std::string sorted = s;
    // The input is already in alphabetical order, so sorting the result must give it back exactly.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, a);  // nothing added or lost
}

TEST(ArtistSpreadTest, ArtistsDifferingInCaseClash) {
    RotationTestDb db;
    db.setCategories({"Pop"});
    std::vector<std::int64_t> order;
    // The two spellings become records 3 and 4, neighbours at the start; the other artists appear
    // once.
    for (const char* a : {"x", "y", "ABBA", "abba", "z", "w", "v", "u"}) {
        order.push_back(db.add(QString::fromUtf8(a), QStringLiteral("Pop")));
    }
    db.setColumn(2, 1, order);
    db.shoeboxArtistEvenDistro(2, 9);
    const auto out = db.column(2);
    for (size_t i = 1; i < out.size(); ++i) {
        // Record numbers are distinct, so this holds only when 3 and 4 are side by side, in either
        // order.
        const bool both = (out[i] == 3 || out[i] == 4) && (out[i - 1] == 3 || out[i - 1] == 4);
        EXPECT_FALSE(both);
    }
}

}  // namespace
