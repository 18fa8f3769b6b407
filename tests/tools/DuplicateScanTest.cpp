// The duplicate scan over a small library: the same song imported twice under different file
// names is found, and each mode's rule holds on the pairs that tell the modes apart.
#include <gtest/gtest.h>

#include "library/ZuListRows.h"
#include "library/zuDb.h"
#include "tools/libtools/DuplicateScan.h"

namespace {

using duplicatescan::Mode;

struct Track {
    const char* title;
    const char* artist;
    const char* artistLast;
    const char* length;
    const char* path;
};

class DuplicateScan : public ::testing::Test {
  protected:
    void add(const std::vector<Track>& tracks) {
        for (const Track& t : tracks) {
            const zuDb::Index r = db.newRecord();
            db.title(r, 0, t.title);
            db.artist(r, 0, t.artist);
            db.artistLast(r, 0, t.artistLast);
            db.segueTime(r, 0, t.length);
            db.filepath(r, 0, t.path);
        }
        db.sortDatabase(1);
    }
    // The titles listed, in the order found.
    QStringList scan(Mode mode) {
        ZuListRows rows;
        duplicatescan::scan(db, rows, mode);
        QStringList titles;
        for (int i = 1; i <= rows.listCount; ++i) titles << db.title(rows.rowRecord(i), 0);
        return titles;
    }
    zuDb db;
};

TEST_F(DuplicateScan, FindsOneSongImportedTwiceUnderDifferentNames) {
    add({{"Blue Moon", "Ella", "", "03:10.00", "HD:Music:blue moon.mp3"},
         {"Other Song", "Band", "", "04:00.00", "HD:Music:other.mp3"},
         {"Blue Moon", "Ella", "", "03:10.00", "HD:Backup:Copy of blue moon.mp3"}});
    for (Mode mode :
         {Mode::SimilarTitles, Mode::Titles, Mode::TitlesArtists, Mode::TitlesArtistsLengths})
        EXPECT_EQ(scan(mode), QStringList({"Blue Moon", "Blue Moon"}));
}

TEST_F(DuplicateScan, EachModeByItsRule) {
    add({
        {"HELLO", "Ann", "", "03:00.00", "a"},
        {"hello", "Ann", "", "03:05.00", "b"},
        {"Love", "X", "", "03:00.00", "c"},
        {"Lovely Day", "Y", "", "04:00.00", "d"},
        {"Same", "John Smith", "", "02:00.00", "e"},
        {"Same", "John", "Smith", "02:09.90", "f"},
        {"Apart", "Z", "", "02:00.00", "g"},
        {"Apart", "Z", "", "02:10.00", "h"},
        {"", "", "", "01:00.00", "i"},
    });
    struct Case {
        Mode mode;
        QStringList titles;
    };
    const Case cases[] = {
        // The track whose title holds the other's is listed first; an empty title is in none.
        {Mode::SimilarTitles,
         {"Apart", "Apart", "HELLO", "hello", "Lovely Day", "Love", "Same", "Same"}},
        {Mode::Titles, {"Apart", "Apart", "HELLO", "hello", "Same", "Same"}},
        {Mode::TitlesArtists, {"Apart", "Apart", "HELLO", "hello", "Same", "Same"}},
        // 10.0 seconds apart is no match, 9.9 is.
        {Mode::TitlesArtistsLengths, {"HELLO", "hello", "Same", "Same"}},
    };
    for (const Case& c : cases) {
        QStringList found = scan(c.mode);
        EXPECT_EQ(found, c.titles) << static_cast<int>(c.mode);
    }
}

TEST_F(DuplicateScan, ARunOfEqualTitlesIsListedOnceEach) {
    std::vector<Track> tracks(12, Track{"Jingle", "", "", "00:05.00", "p"});
    add(tracks);
    EXPECT_EQ(scan(Mode::Titles).size(), 12);
}

// Progress goes out at each new whole percentage; the mode's last text outlives the scan, so
// a second scan in that mode sends only what differs from it.
TEST_F(DuplicateScan, ProgressIsSentOncePerPercentageAndRemembersTheModesLastText) {
    add({{"A", "", "", "00:05.00", "a"},
         {"B", "", "", "00:05.00", "b"},
         {"C", "", "", "00:05.00", "c"}});
    QStringList sent;
    const auto run = [&](const zuDb& library, Mode mode) {
        ZuListRows rows;
        duplicatescan::scan(library, rows, mode, [&](const QString& t) { sent << t; });
    };
    run(db, Mode::TitlesArtists);
    EXPECT_EQ(sent, QStringList({"33%", "67%", "100%"}));
    sent.clear();
    zuDb one;
    one.title(one.newRecord(), 0, QStringLiteral("A"));
    one.sortDatabase(1);
    run(one, Mode::TitlesArtists);
    EXPECT_TRUE(sent.isEmpty()) << "100% was the mode's last text";
}

}  // namespace
