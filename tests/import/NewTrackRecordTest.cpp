// A record filled from a media file's facts: tags, the program's stored values, the segue
// rules, the categories the options give, the hot-key entry and a unique unique ID.
#include <gtest/gtest.h>

#include "import/NewTrackRecord.h"
#include "library/LibrarySearchTestDb.h"
#include "library/seams/HotkeyTable.h"
#include "platform/Seam.h"

namespace {

using autoimport::FillOptions;
using autoimport::importAndAssignTags;
using autoimport::ImportFacts;

// Records the pairs in call order, so a test can check which key went to which record and that no
// call came at all.
struct ImportHotkeysDouble : HotkeyTableDefaults {
    void addHotkey(const QString& key, Index record) override { entries << qMakePair(key, record); }
    QList<QPair<QString, Index>> entries;
};

// The default length of 185.3 seconds is 3 minutes and 5.30 seconds, which is where the expected
// "03:05.30" comes from.
ImportFacts importFacts(double seconds = 185.3) {
    ImportFacts facts;
    facts.track.path = "/music/Band/Song.mp3";
    facts.track.seconds = seconds;
    facts.track.tags.titleTag = "Učitel";
    facts.track.tags.artistTag = "Band";
    facts.track.tags.genreTag = "Rock";
    return facts;
}

void store(ImportFacts& facts, int id, const char* value) { facts.stored.bytes[id] = value; }

TEST(ImportNewRecord, TagsAndDefaults) {
    TestDb db;
    ImportHotkeysDouble hotkeys;
    // The double is declared before the seam that points to it, so it is destroyed after the seam.
    ScopedSeam<HotkeyTable> seam(&hotkeys);
    const auto r = db.newRecord();
    // With the options left at their defaults, the genre tag alone is enough to fill the
    // categories, as the "Rock" below shows.
    importAndAssignTags(db, r, importFacts(), 185.3, {});
    EXPECT_EQ(db.title(r, 0), "Učitel");
    EXPECT_EQ(db.artist(r, 0), "Band");
    EXPECT_EQ(db.segueTime(r, 0), "03:05.30");
    EXPECT_EQ(db.categories(r, 0), "Rock");
    EXPECT_EQ(db.playcount(r, 0), "0");
    EXPECT_EQ(db.fadeOverride(r, 0), 0);
    EXPECT_FALSE(db.UniqueID(r, 0).isEmpty());
    // No stored hot key: no entry under the empty key.
    EXPECT_TRUE(hotkeys.entries.isEmpty());
}

TEST(ImportNewRecord, SegueRules) {
    struct Case {
        const char* name;
        double segueSeconds;
        const char* storedSegue;  // stored value 5
        const char* segueTag;
        const char* expected;  // the record's segue time ("before" when untouched)
    };
    // The rows build up the order of precedence: seconds, then stored value 5, then the tag. 200
    // seconds is 3 * 60 + 20, hence "03:20.00".
    const Case cases[] = {
        {"given seconds", 200, "", "", "03:20.00"},
        {"stored value wins over the seconds", 200, "01:00.00", "", "01:00.00"},
        {"the tag wins over both", 200, "01:00.00", "02:00.00", "02:00.00"},
        {"measure ignores the stored value", autoimport::kMeasureSegue, "01:00.00", "", "03:05.30"},
        {"minus one leaves it", -1, "01:00.00", "", "before"},
    };
    for (const Case& c : cases) {
        TestDb db;
        const auto r = db.newRecord();
        // A marker no row expects from an import, so a field left alone can be told from one that
        // was cleared or rewritten.
        db.segueTime(r, 0, "before");
        ImportFacts facts = importFacts();
        // An empty string here means that no value 5 is stored at all, not that an empty one is.
        if (*c.storedSegue) store(facts, 5, c.storedSegue);
        facts.track.tags.segueTag = c.segueTag;
        importAndAssignTags(db, r, facts, c.segueSeconds, {});
        EXPECT_EQ(db.segueTime(r, 0), c.expected) << c.name;
    }
}

TEST(ImportNewRecord, CategoriesFromTheOptions) {
    struct Case {
        bool genre, own;
        const char* genreTag;
        const char* expected;
    };
    // With both flags on, the genre tag wins and the stored value only fills in when the tag is
    // empty. With `own` off the result stays empty without a usable tag, although value 6 is
    // stored in every row.
    const Case cases[] = {
        {true, true, "Rock", "Rock"},    {true, true, "", "Stored"}, {true, false, "", ""},
        {false, true, "Rock", "Stored"}, {false, false, "Rock", ""},
    };
    for (const Case& c : cases) {
        TestDb db;
        const auto r = db.newRecord();
        ImportFacts facts = importFacts();
        facts.track.tags.genreTag = c.genreTag;
        store(facts, 6, "Stored");
        // The options are filled by position, genre first and own second; changing the order of
        // those fields would swap the meaning of the rows.
        importAndAssignTags(db, r, facts, 10, FillOptions{c.genre, c.own});
        EXPECT_EQ(db.categories(r, 0), c.expected) << c.genre << c.own << c.genreTag;
    }
}

TEST(ImportNewRecord, StoredValuesAndAUniqueIdThatIsTakenAlready) {
    TestDb db;
    ImportHotkeysDouble hotkeys;
    ScopedSeam<HotkeyTable> seam(&hotkeys);
    const auto first = db.newRecord();
    ImportFacts facts = importFacts();
    // Value 45 ends up as the unique ID, 54 as the hot key, 11 as the bpm and 7 as the cue-in
    // time.
    store(facts, 45, "ID-7");
    store(facts, 54, "F5");
    store(facts, 11, "128");
    store(facts, 7, "00:01.50");
    importAndAssignTags(db, first, facts, 10, {});
    EXPECT_EQ(db.UniqueID(first, 0), "ID-7");  // free: taken over exactly
    EXPECT_EQ(db.bpm(first, 0).toDouble(), 128);
    EXPECT_EQ(db.cueinTime(first, 0), "00:01.50");
    // Stops the test here if the count is wrong, because front() on an empty list is undefined.
    ASSERT_EQ(hotkeys.entries.size(), 1);
    EXPECT_EQ(hotkeys.entries.front(), qMakePair(QString("F5"), first));

    // A copy of the file carries the same ID: its record gets a new one, so lookups by ID
    // keep finding the first.
    const auto copy = db.newRecord();
    // The same facts go in a second time, while the first record already holds ID-7.
    importAndAssignTags(db, copy, facts, 10, {});
    EXPECT_FALSE(db.UniqueID(copy, 0).isEmpty());
    EXPECT_NE(db.UniqueID(copy, 0), "ID-7");
    EXPECT_EQ(db.recordFromUniqueID("ID-7"), first);
}

}  // namespace
