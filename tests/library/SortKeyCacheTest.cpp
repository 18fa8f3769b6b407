// Re-sorting with the folded keys kept from an earlier sort: an edit between two sorts is
// sorted by its new key, prefixes order keys as the full comparison does, and an order
// already in key order is not written again.
#include <gtest/gtest.h>

#include <random>

#include "LibrarySearchTestDb.h"
#include "library/SortText.h"

namespace {

TEST(SortKeys, ArtistEditsResortTheTitleOrder) {
    TestDb db;
    const auto alpha = db.add({"Same", "Alpha"});
    const auto beta = db.add({"Same", "Beta"});
    const auto other = db.add({"Other", "Zed"});
    db.sortDatabase(-1);
    EXPECT_EQ(db.order(1), (std::vector<zuDbData::Index>{other, alpha, beta}));

    db.artist(alpha, 0, QStringLiteral("Zeta"));
    db.sortDatabase(1);
    EXPECT_EQ(db.order(1), (std::vector<zuDbData::Index>{other, beta, alpha}));
    EXPECT_EQ(db.titleSC(alpha, 0), QStringLiteral("Same"));

    // The last name leads the artist sort name: "Aaron Zeta" sorts first.
    db.artistLast(alpha, 0, QStringLiteral("Aaron"));
    db.sortDatabase(1);
    EXPECT_EQ(db.order(1), (std::vector<zuDbData::Index>{other, alpha, beta}));
    EXPECT_EQ(db.record(alpha).scTitle, QStringLiteral("Same\tAaron Zeta"));
}

TEST(SortKeys, EditedKeysAreSortedByTheirNewValues) {
    TestDb db;
    for (const char* t : {"delta", "Alpha", "charlie", "Bravo", "echo"})
        db.add({t, "X", "", t, "1990"});
    db.sortDatabase(-1);
    const auto before = db.sortWriteBacks();
    db.sortDatabase(-1);  // already sorted: nothing written
    EXPECT_EQ(db.sortWriteBacks(), before);

    const auto first = db.dissort(1, 1);
    db.title(first, 0, QStringLiteral("zulu"));
    db.album(first, 0, QStringLiteral("Zulu"));
    db.year(first, 0, QStringLiteral("2020"));
    db.sortDatabase(-1);
    EXPECT_EQ(db.dissort(db.trackCount(), 1), first);
    EXPECT_EQ(db.dissort(db.trackCount(), 7), first);
    EXPECT_EQ(db.dissort(1, 9), first);  // newest year first
    std::vector<QString> titles;
    for (const auto r : db.order(1)) titles.push_back(db.title(r, 0));
    EXPECT_EQ(titles, (std::vector<QString>{"Bravo", "charlie", "delta", "echo", "zulu"}));
}

TEST(SortKeys, OrdersMatchTheFullComparison) {
    // Keys that share long beginnings, differ by case, by surrogates or the sorts-last mark.
    const QStringList parts = {"a",      "A",      "ab",
                               "AB",     "b",      "\u00E9",
                               "\uE000", "\uFFFD", QString::fromUcs4(U"\U0001F600", 1),
                               "",       " "};
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(parts.size()) - 1), n(0, 6);
    TestDb db;
    for (int i = 0; i < 400; ++i) {
        QString title, album;
        for (int k = n(rng); k > 0; --k) title += parts[pick(rng)];
        for (int k = n(rng); k > 0; --k) album += parts[pick(rng)];
        db.add({title, parts[pick(rng)], "", album});
    }
    db.sortDatabase(-1);
    for (const int mode : {1, 2, 7, 9}) {
        const auto order = db.order(mode);
        for (size_t i = 1; i < order.size(); ++i) {
            const auto& a = db.record(order[i - 1]);
            const auto& b = db.record(order[i]);
            const QString& ka = mode == 1   ? a.scTitle
                                : mode == 2 ? a.scArtist
                                : mode == 7 ? a.scAlbum
                                            : a.scYear;
            const QString& kb = mode == 1   ? b.scTitle
                                : mode == 2 ? b.scArtist
                                : mode == 7 ? b.scAlbum
                                            : b.scYear;
            ASSERT_LE(SortText::compare(ka, kb), 0) << mode << " at " << i;
        }
    }
}

}  // namespace
