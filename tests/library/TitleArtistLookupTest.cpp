/*
 * Resolves playlist entries, written as a title with an optional artist, to record numbers in a
 * library sorted by title. The fixture adds 305 tracks, keeps the numbers of the five that matter
 * and sorts last, since the lookup depends on sort order 1 being up to date. The tests then pass
 * entry texts to one method and compare the record it returns, with -1 standing for no match.
 * Accepted spellings, near misses, equal tracks, tiny libraries and a call from a second thread
 * are covered.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LibrarySearchTestDb.h"

namespace {

// A sorted library: the Larks' song among enough neighbours that the halving narrows a
// window before the scan.
class TitleArtist : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 150; ++i)
            db.add({QStringLiteral("Filler %1").arg(i, 3, 10, QChar(u'0')), "Band"});
        larks = db.add({"Morning Song", "The Larks"});
        // This title holds quotation marks, so its entry has to be wrapped in quotes with the
        // inner ones doubled.
        quoted = db.add({R"(Say "Hi")", "Greeter"});
        alone = db.add({"Solo Tune"});
        first = db.add({"Twin", "Pair"});
        second = db.add({"Twin", "Pair"});
        for (int i = 0; i < 150; ++i)
            db.add({QStringLiteral("Zed %1").arg(i, 3, 10, QChar(u'0')), "Band"});
        db.sortDatabase(1);
    }
    TestDb db;
    zuDb::Index larks = 0, quoted = 0, alone = 0, first = 0, second = 0;
};

TEST_F(TitleArtist, EntryFormsFindTheTrack) {
    // Slash and tab both separate title from artist, spaces around the artist are dropped and its
    // letter case is ignored. A lone quotation mark after the tab counts as no artist, so it still
    // finds the track that has none.
    const std::vector<std::pair<QString, zuDb::Index*>> cases = {
        {"Morning Song / The Larks", &larks},
        {"Morning Song\tthe larks", &larks},
        {"Morning Song\tThe Larks\t", &larks},
        {"Morning Song /The Larks", &larks},
        {"Morning Song\t  The Larks  ", &larks},
        {R"("Say ""Hi"""	Greeter)", &quoted},
        {"Solo Tune", &alone},
        {"Solo Tune\t\"", &alone},
    };
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(db.resolvePlaylistRecordByTitleArtist(entry), *expected) << entry.toStdString();
}

TEST_F(TitleArtist, NearMissesFindNothing) {
    // Title and artist must both agree, and a missing artist is not a wildcard: "Twin" alone finds
    // nothing because both twins have the artist Pair.
    for (const QString entry : {"Morning Song / Larks",     // the key matches, the artist not
                                "Morning Song / The Lark",  // another artist
                                "Solo Tune / Somebody",     // that track has no artist
                                "Twin", "Unknown / Nobody"})
        EXPECT_EQ(db.resolvePlaylistRecordByTitleArtist(entry), -1) << entry.toStdString();
    EXPECT_EQ(db.resolvePlaylistRecordByTitleArtist(""), -1);
}

TEST_F(TitleArtist, TwinsGiveTheFirstInTitleOrder) {
    const zuDb::Index found = db.resolvePlaylistRecordByTitleArtist("Twin / Pair");
    ASSERT_TRUE(found == first || found == second);
    zuDb::Index earlier = 0;
    // Sorting may leave the two equal tracks in either order, so the expected one is read from the
    // sort order, whose positions start at 1, and not assumed to be the one added first.
    for (zuDb::Index p = 1; p <= db.trackCount() && earlier == 0; ++p) {
        const zuDb::Index r = db.dissort(p, 1);
        if (r == first || r == second) earlier = r;
    }
    EXPECT_EQ(found, earlier);
}

TEST(TitleArtistEdges, EmptyAndTinyLibraries) {
    TestDb empty;
    EXPECT_EQ(empty.resolvePlaylistRecordByTitleArtist("Morning Song / The Larks"), -1);

    TestDb one;
    const zuDb::Index r = one.add({"Morning Song", "The Larks"});
    one.sortDatabase(1);  // one track: no sort, the order is the insertion order
    EXPECT_EQ(one.resolvePlaylistRecordByTitleArtist("Morning Song / The Larks"), r);
}

TEST_F(TitleArtist, WorkerReadsUnderTheStoreLock) {
    zuDb::Index found = 0;
    std::thread worker(
        [&] { found = db.resolvePlaylistRecordByTitleArtist("Morning Song / The Larks"); });
    // Joining makes the worker's write to found visible here, so the plain variable needs no lock
    // of its own.
    worker.join();
    EXPECT_EQ(found, larks);
}

}  // namespace
