/*
 * Checks the library's text, category and all-tracks searches on five small records. Each search
 * fills a caller's array with record numbers from slot 1 on, in the order of the current sort, and
 * returns how many it found. The text search takes no sort argument: the fixture's window double
 * supplies the sort name, and its library list is the one a BPM search scrolls. The expected lists
 * therefore check both which records match and their order.
 */
#include <gtest/gtest.h>

#include "LibrarySeamDoubles.h"
#include "LibrarySearchTestDb.h"
#include "library/ZuListRows.h"

namespace {

using Found = std::vector<zuDbData::Index>;

class LibrarySearch : public ::testing::Test {
  protected:
    // Records are numbered 1 to 5 as added. By title they stand 5, 4, 3, 1, 2 (Don't Stop, Glove,
    // Love Someone, Love Song, Lovesong), the order behind most expected lists.
    void SetUp() override {
        db.add({"Love Song", "Abba", "", "Gold", "1975", "120", "Rock/Oldies"});
        db.add({"Lovesong", "Cure", "", "", "", "118", "Rock", "/v/lovesong.mp4"});
        db.add({"Love Someone", "AC/DC", "", "", "", "", "", "http://radio.example/stream"});
        db.add({"Glove", "AC-DC", "", "", "", "124", "Oldies", "/m/glove.WAV"});
        db.add({"Don't Stop", "AC DC", "", "", "", "200", "Jazz/Rock Classics"});
        db.sortDatabase(-1);
        // Reads the member at each call, so a test changes the sort by assigning sortLib.
        window.sort = [this] { return sortLib; };
        window.library = &library;
    }
    // Slot 0 holds no result, and slots past the count may still hold an earlier, longer search's
    // records, so only the counted part is compared.
    Found run(zuDbData::Index count) const {
        return Found(results.begin() + 1, results.begin() + 1 + count);
    }
    Found search(const QString& text, bool exact = false) {
        return run(db.searchEngine(text, results, exact));
    }

    TestDb db;
    WindowDouble window;
    QString sortLib = QStringLiteral("by title");
    ZuListRows library;
    std::vector<zuDbData::Index> results;
};

TEST_F(LibrarySearch, TextSearchKinds) {
    struct Case {
        const char* sort;
        QString text;
        bool exact;
        Found found;
    };
    // For "love so", Love Someone and Love Song have the whole word and a word starting with "so";
    // Lovesong lacks the separate word "love". By BPM, 120 takes 118, 120 and 124 but not 200, and
    // 3 reaches down to record 3, which has no BPM. A BPM text has at most three characters, and
    // "0" finds nothing.
    const std::vector<Case> cases = {
        {"by title", "love", false, {4, 3, 1, 2}},  // a word anywhere, also in Glove
        {"by title", "\"love song\"", false, {1}},  // a phrase
        {"by title", "love so", false, {3, 1}},     // whole word, then a word start
        {"by title", "love so ", false, {}},        // trailing blank: whole words
        {"by title", "love ", false, {3, 1}},       // a lone word is a whole word
        {"by title", "AC/DC", false, {5, 4, 3}},    // punctuation folded both sides
        {"by title", "dont", false, {5}},           // apostrophe ignored
        {"by title", "LOVE SONG", false, {1}},      // case ignored
        {"by title", "", false, {}},
        {"by title", "Love Song Abba", true, {1}},
        {"by title", " love song abba ", true, {1}},
        {"by title", "\"Love Song Abba\"", true, {}},  // quotes compared as text
        {"by title", "120", false, {}},                // not sorted by BPM: a phrase
        {"by bpm", "120", false, {2, 1, 4}},           // 115 < bpm < 125, BPM order
        {"by bpm", "120", true, {2, 1, 4}},            // the BPM rule comes first
        {"by bpm", "3", false, {3}},                   // no BPM reads as 0
        {"by bpm", "300", false, {}},
        {"by bpm", "0", false, {}},
        {"by bpm", "12.5", false, {}},  // 4 characters: a phrase
        {"by bpm", "120 ", false, {}},  // 4 characters: words
    };
    for (const auto& c : cases) {
        sortLib = QString::fromUtf8(c.sort);
        EXPECT_EQ(search(c.text, c.exact), c.found) << c.sort << " " << c.text.toStdString();
    }
}

TEST_F(LibrarySearch, BpmSearchCentresTheLibraryList) {
    sortLib = QStringLiteral("by bpm");
    library.rowCount = 1;
    // A start value other than the expected one, so a search that leaves the list alone fails.
    library.ScrollPosition = 7;
    EXPECT_EQ(search("120").size(), 3u);
    // Whole-number division: 1 - 0 = 1.
    EXPECT_EQ(library.ScrollPosition, 1);  // 3 / 2 - 1 / 2
}

TEST_F(LibrarySearch, CategoriesAndMediaKinds) {
    struct Case {
        QString categories;
        bool any, audio, video;
        Found found;
    };
    // The first flag chooses between any and all of the names: "/Rock/Oldies" finds 4, 1 and 2
    // with any, but only record 1, which has both, with all. The other two admit audio and video.
    const std::vector<Case> cases = {
        {"", true, true, true, {3}},         // uncategorised
        {"Rock", true, true, true, {1, 2}},  // not "Rock Classics"
        {"rock", false, true, true, {1, 2}},
        {"/Rock/Oldies", true, true, true, {4, 1, 2}},
        {"/Rock/Oldies", false, true, true, {1}},
        {"Rock/Oldies", true, true, true, {4, 1}},  // before the first "/" is ignored
        {"/Rock/", false, true, true, {}},          // an empty name matches no field here
        {"/Rock Classics", true, true, true, {5}},
        {"Rock", true, true, false, {1}},
        {"Rock", true, false, true, {2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(db.searchEngineCat(c.categories, "", c.any, results, c.audio, c.video)),
                  c.found)
            << c.categories.toStdString() << c.any << c.audio << c.video;
    }
    // Both flags set means no filter, so the stream is listed too. Records 1 and 5 have no path
    // and count as audio, and the ending .WAV is recognised in capitals.
    const std::vector<std::pair<std::pair<bool, bool>, Found>> kinds = {
        {{true, true}, {5, 4, 3, 1, 2}},
        {{true, false}, {5, 4, 1}},
        {{false, true}, {2}},
        {{false, false}, {3}},  // neither audio nor video: the stream
    };
    for (const auto& [flags, found] : kinds) {
        EXPECT_EQ(run(db.searchEngineAllTracks("by title", results, flags.first, flags.second)),
                  found);
    }
    // 118, 120, 124, 200, and the record without a BPM last, although the BPM search reads it as
    // 0.
    EXPECT_EQ(run(db.searchEngineAllTracks("by bpm", results, true, true)), (Found{2, 1, 4, 5, 3}));
}

TEST_F(LibrarySearch, ResultsArrayGrowsOnceAndKeepsLaterEntries) {
    std::vector<zuDbData::Index> own;
    EXPECT_EQ(db.searchEngine("love", own, false), 4);
    // One more than the record space, since slot 0 is not used for results.
    EXPECT_EQ(static_cast<zuDbData::Index>(own.size()), db.songMaxRecordSpace() + 1);

    // 77 is no record number here, so it shows which slots the search wrote: only slot 1, with
    // neither slot 0 nor the rest cleared.
    std::vector<zuDbData::Index> longEnough(8, 77);
    EXPECT_EQ(db.searchEngine("glove", longEnough, false), 1);
    EXPECT_EQ(longEnough.size(), 8u);
    EXPECT_EQ(longEnough[1], 4);
    EXPECT_EQ(longEnough[2], 77);
    EXPECT_EQ(longEnough[0], 77);

    // The library list's own array takes its meta and selection arrays along.
    library.listRecords.assign(1, 0);
    // Starts with a single slot to force the growth; the three arrays must stay equally long, or a
    // row would have no meta or selection entry.
    EXPECT_EQ(db.searchEngine("love", library.listRecords, false), 4);
    EXPECT_EQ(library.rowMetaRaw.size(), library.listRecords.size());
    EXPECT_EQ(library.selectedRows.size(), library.listRecords.size());
}

// Without the fixture no window double is installed, so the searches also have to manage with no
// library list set up by the test.
TEST(LibrarySearchEmpty, EmptyLibraryFindsNothing) {
    TestDb db;
    std::vector<zuDbData::Index> results;
    EXPECT_EQ(db.searchEngine("love", results, false), 0);
    EXPECT_EQ(db.searchEngine("", results, true), 0);
    EXPECT_EQ(db.searchEngineAllTracks("", results, true, true), 0);
    EXPECT_EQ(db.searchEngineCat("", "", true, results, true, true), 0);
}

}  // namespace
