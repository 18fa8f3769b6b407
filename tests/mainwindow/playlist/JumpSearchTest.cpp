// The type-ahead jump over a list of records: the sampled search in the library's title,
// artist, album and BPM orders, the row-by-row search of the playlist and of other orders,
// and how little of a large sorted list a jump reads.
#include <gtest/gtest.h>

#include <QHash>
#include <vector>

#include "controls/ZuList.h"
#include "controls/ZuListServices.h"
#include "core/TR.h"
#include "mainwindow/playlist/JumpSearch.h"

namespace {

struct Track {
    QString title, artist, album, bpm;
};

struct Records final : ZuListLibrary {
    std::vector<Track> tracks;  // record n is tracks[n - 1]
    mutable int reads = 0;
    const Track& at(Index r) const {
        ++reads;
        return tracks[static_cast<std::size_t>(r - 1)];
    }
    Index recordCount() const override { return Index(tracks.size()); }
    QString title(Index r) const override { return at(r).title; }
    QString artistFull(Index r) const override { return at(r).artist; }
    QString artistFullLastFirst(Index r) const override { return at(r).artist; }
    QString album(Index r) const override { return at(r).album; }
    QString bpm(Index r) const override { return at(r).bpm; }
};

// A list of the records in the order given, in the named sort order.
struct Fixture {
    Records records;
    ZuList list;
    Fixture(std::vector<Track> tracks, const QString& order) {
        records.tracks = std::move(tracks);
        list.library = &records;
        list.sortOrder = order;
        for (std::size_t r = 1; r <= records.tracks.size(); ++r)
            list.addRow(ZuListLibrary::Index(r), false);
    }
    int jump(const char* text, bool sorted = true) {
        return jumpsearch::jumpRow(list, QString::fromUtf8(text), sorted);
    }
};

Track titled(const char* title) { return {QString::fromUtf8(title), {}, {}, {}}; }

TEST(JumpSearch, TitleOrderSelectsTheFirstTitleThatStartsWithTheText) {
    Fixture f({titled("Alpha"), titled("Beach"), titled("Bear"), titled("Élan"), titled("Eve"),
               titled("Moon"), titled("Zed")},
              TR::TRbyTitle());
    // The library sorts accents away, so the list holds Élan among the E's.
    struct Case {
        const char* text;
        int row;
    } cases[] = {
        {"bea", 2}, {"bear", 3}, {"BEAR", 3}, {"e", 4},  // accented first letter reached by E
        {"m", 6},   {"ca", 4},                           // nothing starts with it: next after it
        {"zz", 7},                                       // past the end: the last row
        {"a", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(f.jump(c.text), c.row) << c.text;
}

TEST(JumpSearch, ArtistOrderSkipsTheFirstTheAndAlbumOrderPutsEmptyAlbumsLast) {
    Fixture artists({{"t", "Abba", {}, {}},
                     {"t", "The Beatles", {}, {}},
                     {"t", "Cream", {}, {}},
                     {"t", "The Doors", {}, {}}},
                    TR::TRbyArtist());
    EXPECT_EQ(artists.jump("beat"), 2);
    EXPECT_EQ(artists.jump("door"), 4);
    EXPECT_EQ(artists.jump("the"), 4) << "no artist key starts with The: the last row";

    Fixture albums({{"t", "a", "Abbey Road", {}}, {"t", "a", "Help", {}}, {"t", "a", {}, {}}},
                   TR::TRbyAlbum());
    EXPECT_EQ(albums.jump("help"), 2);
    EXPECT_EQ(albums.jump("x"), 3);
}

TEST(JumpSearch, BpmOrderSelectsTheFirstRowAtOrAboveTheTempoAndRowsWithoutOneComeLast) {
    Fixture f({{"a", {}, {}, "90"},
               {"b", {}, {}, "118.5"},
               {"c", {}, {}, "120"},
               {"d", {}, {}, "128"},
               {"e", {}, {}, ""}},
              TR::TRbyBPM());
    EXPECT_EQ(f.jump("120"), 3);
    EXPECT_EQ(f.jump("119"), 3);
    EXPECT_EQ(f.jump("100"), 2);
    EXPECT_EQ(f.jump("200"), 5) << "a row without a BPM counts as 9999";
}

TEST(JumpSearch, OtherOrdersAndThePlaylistAreReadRowByRow) {
    // An order without keys (year) would otherwise land every jump on the last row.
    Fixture year({{"Zed", "Moby", {}, {}}, {"Alpha", "Björk", {}, {}}, {"Nine", {}, "Kid A", "90"}},
                 TR::TRbyYear());
    EXPECT_EQ(year.jump("alp"), 2);
    EXPECT_EQ(year.jump("bjo"), 2) << "the artist, accents removed";
    EXPECT_EQ(year.jump("90"), 3) << "the BPM equals the number";
    EXPECT_EQ(year.jump("kid"), 3);
    EXPECT_EQ(year.jump("q"), 3) << "nothing fits: the last row";

    // The playlist: cued rows and break rows are never chosen.
    Fixture playlist({titled("Beach"), titled("Bear"), titled("Bell")}, QString());
    playlist.list.cueOffset = 1;
    EXPECT_EQ(playlist.jump("bea", false), 2);
    playlist.list.addRow(-1, false);  // a break row
    playlist.list.addRow(3, false);
    playlist.list.cueOffset = 3;
    EXPECT_EQ(playlist.jump("bell", false), 5);
    EXPECT_EQ(playlist.jump("beach", false), 5) << "the cued Beach is never chosen";
}

TEST(JumpSearch, ASortedJumpInALargeLibraryReadsASmallPartOfIt) {
    std::vector<Track> tracks;
    for (int i = 0; i < 10000; ++i)
        tracks.push_back(
            titled(QStringLiteral("T%1").arg(i, 5, 10, QLatin1Char('0')).toUtf8().constData()));
    Fixture f(std::move(tracks), TR::TRbyTitle());
    f.records.reads = 0;
    EXPECT_EQ(f.jump("t0123"), 1231);
    EXPECT_LT(f.records.reads, 1100) << "about ten samples and one step's scan";
    EXPECT_EQ(f.jump("t0123", false), 1231);  // the same row read row by row
}

}  // namespace
