#include <gtest/gtest.h>

#include "../core/UiServicesDouble.h"
#include "LibrarySeamDoubles.h"
#include "LibrarySearchTestDb.h"
#include "core/TR.h"
#include "library/SortText.h"

namespace {

const QString kLast = SortText::sortsLast();

TEST(SortOrders, OptionTextsMapToModes) {
    const std::vector<std::pair<QString, std::int64_t>> cases = {
        {"by title", 1}, {"by artist", 2}, {"by bpm", 3},  {"by plays", 6},
        {"by album", 7}, {"by time", 8},   {"by year", 9}, {"by date", 10},
        {"", 1},         {"by mood", 1},   {"by cat", 1},  {"nonsense", 1},
    };
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(zuDb::sortLibMode(text), mode) << text.toStdString();
}

TEST(SortOrders, KeysWithAccentsTheAndSortsLast) {
    struct Case {
        TestTrack track;
        QString title, artist, album, year;
    };
    const std::vector<Case> cases = {
        {{"Été", "Beatles", "The"},
         "Ete\tBeatles",
         "Beatles\t\tEte",
         kLast + "\tThe Beatles\tEte",
         kLast + "\tThe Beatles\tÉté"},
        {{"The End", "Doors", "", "The Best", "1999"},
         "The End\tDoors",
         "Doors\tBest\tThe End",
         "The Best\tDoors\tThe End",
         "8000\tDoors\tThe End"},
        {{"Song", "Zoë", "", "Ça va", "abc"},
         "Song\tZoe",
         "Zoe\tCa va\tSong",
         "Ca va\tZoe\tSong",
         "9999\tZoë\tSong"},
        {{"The Song", "Abba"},
         "The Song\tAbba",
         "Abba\t\tSong",
         kLast + "\tAbba\tThe Song",
         kLast + "\tAbba\tThe Song"},
    };
    for (const auto& c : cases) {
        TestDb db;
        db.add(c.track);
        db.add({"zzz"});
        db.sortDatabase(-1);
        const auto& r = db.record(1);
        EXPECT_EQ(r.scTitle, c.title);
        EXPECT_EQ(r.scArtist, c.artist);
        EXPECT_EQ(r.scAlbum, c.album);
        EXPECT_EQ(r.scYear, c.year);
    }
}

TEST(SortOrders, SortsLastComesAfterEveryOrdinaryCharacter) {
    for (const char32_t c : {U'z', U'\u00FF', U'\uE000', U'\uFFFD', U'\U0001F600'}) {
        const QString ordinary = QString::fromUcs4(&c, 1);
        EXPECT_LT(SortText::compare(ordinary, kLast), 0) << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(SortText::compare("abc", "ABC"), 0);
    EXPECT_LT(SortText::compare("ab", "abc"), 0);
}

TEST(SortOrders, EachOrderPutsItsRecordsInKeyOrder) {
    TestDb db;
    // 1: no album, no year, no BPM, native; 2..4 ordinary.
    db.add({"Beta", "Zed", "", "", "", "", "", "", "Native", "", "3", "3000000000-1"});
    db.add(
        {"alpha", "Young", "", "Mid", "1980", "128", "", "", "03:00.00", "", "10", "3500000000-1"});
    db.add({"Gamma", "Xavier", "", "Apex", "2001", "90", "", "", "02:00.00", "00:30.00", "",
            "3400000000-1"});
    db.add({"Alpha", "Abel", "", "Zulu", "", "0", "", "", "00:00.00", "", "99", "no number"});
    db.sortDatabase(-1);
    const std::vector<std::pair<int, std::vector<zuDbData::Index>>> expected = {
        {1, {4, 2, 1, 3}},   // title, then artist: alpha Abel before alpha Young
        {2, {4, 3, 2, 1}},   // artist
        {3, {3, 2, 1, 4}},   // BPM, zero and empty last
        {6, {4, 2, 1, 3}},   // most played first
        {7, {3, 2, 4, 1}},   // album A..Z, empty last
        {8, {1, 4, 3, 2}},   // Native, then 0 (0.00001), then 90 s, 180 s
        {9, {3, 2, 4, 1}},   // newest year first, no year last
        {10, {2, 3, 1, 4}},  // newest ID first, no number last
    };
    for (const auto& [mode, order] : expected) EXPECT_EQ(db.order(mode), order) << mode;
    EXPECT_TRUE(db.libraryChanged());
}

// The store writes "native" for a stream or a track played to its end; the letter case of
// the text makes no difference to its place before every length.
TEST(SortOrders, ANativeSegueInAnyLetterCaseSortsBeforeEveryLength) {
    TestDb db;
    db.add({"A", "", "", "", "", "", "", "", "00:00.00"});
    db.add({"B", "", "", "", "", "", "", "", "native"});
    db.add({"C", "", "", "", "", "", "", "", "NATIVE"});
    db.add({"D", "", "", "", "", "", "", "", "00:01.00"});
    db.sortDatabase(8);
    EXPECT_EQ(db.order(8), (std::vector<zuDbData::Index>{2, 3, 1, 4}));
}

// The time order keeps the length it reads as the track's length, which the list then
// shows: both, and the decks' segue and cue-in positions, read the times one way, hours
// included.
TEST(SortOrders, TheTimeOrderAndTheListReadTheTimesOneWay) {
    struct Case {
        const char* segue;
        const char* cuein;
        double seconds;
    };
    const Case cases[] = {
        {"01:02:03.45", "", 3723.45},          // hours, minutes, seconds
        {"100:00.00", "", 6000},               // three-digit minutes
        {"03:25.50", "00:05.50", 200},         // the stored form, less its cue-in
        {"02:00:00.00", "01:00:00.00", 3600},  // a cue-in in hours too
        {"3:25.50", "", 205.5},                // a tag's text in no stored form
        {"3:25.500", "", 205.5},               // of a stored form's length, not its colons
        {"0:03:25.5", "", 205.5},
        {"01:02:03", "", 3723},           // hours without hundredths, of the 8-character length
        {"03:25.00/12", "", 205},         // a segue tag with its end time after it
        {"native", "", 0.0000069},        // played to the file's end
        {"native", "00:10.00", 0.00001},  // no length to tell
        {"", "", 0.00001},
    };
    TestDb db;
    for (const Case& c : cases)
        db.add({.title = QString::fromLatin1(c.segue),
                .segue = QString::fromLatin1(c.segue),
                .cuein = QString::fromLatin1(c.cuein)});
    for (zuDbData::Index r = 1; r <= db.trackCount(); ++r)
        EXPECT_DOUBLE_EQ(db.lengthSeconds(r, 0), cases[r - 1].seconds) << cases[r - 1].segue;
    db.sortDatabase(8);
    double previous = 0;
    for (const zuDbData::Index r : db.order(8)) {
        const Case& c = cases[r - 1];
        EXPECT_DOUBLE_EQ(db.record(r).scTime, c.seconds) << c.segue;
        EXPECT_DOUBLE_EQ(db.lengthSeconds(r, 0), c.seconds) << c.segue;
        EXPECT_LE(previous, c.seconds) << c.segue;
        previous = c.seconds;
        if (c.seconds > 1) {
            EXPECT_DOUBLE_EQ(db.segueTimeSeconds(r, 0) - db.cueinTimeSeconds(r, 0), c.seconds)
                << c.segue;
        }
    }
    EXPECT_EQ(db.displayTime(1, 0, false), QStringLiteral("62:03"));
}

TEST(SortOrders, SortedColumnIsNotWrittenAndNewRecordMovesToItsPlace) {
    TestDb db;
    db.add({"c"});
    db.add({"b"});
    db.sortDatabase(1);
    EXPECT_EQ(db.sortWriteBacks(), 1u);
    db.sortDatabase(1);
    EXPECT_EQ(db.sortWriteBacks(), 1u);  // already in order: left as it was
    db.add({"a"});
    db.sortDatabase(1);
    EXPECT_EQ(db.order(1), (std::vector<zuDbData::Index>{3, 2, 1}));
    db.title(3, 0, "d");  // a changed field clears its key
    db.sortDatabase(1);
    EXPECT_EQ(db.order(1), (std::vector<zuDbData::Index>{2, 1, 3}));
}

TEST(SortOrders, TinyLibraryIsLeftAlone) {
    TestDb db;
    db.add({"only"});
    db.libraryChanged(false);
    db.sortDatabase(-1);
    EXPECT_FALSE(db.libraryChanged());
    EXPECT_TRUE(db.record(1).scTitle.isEmpty());
}

TEST(SortOrders, FullRunShowsProgressAndTicksBetweenOrders) {
    TestDb db;
    for (int i = 0; i < 5; ++i) db.add({QString::number(5 - i)});
    QStringList progress;
    int ticks = 0;
    WaitWindowDouble wait;
    wait.progress = [&](const QString& t) { progress << t; };
    WindowDouble window;
    window.tick = [&] { ++ticks; };
    db.sortDatabase(-1);
    EXPECT_TRUE(progress.isEmpty());  // neither the wait sheet nor start-up
    wait.active = true;
    db.sortDatabase(-1);
    EXPECT_EQ(progress, QStringList({"10%", "30%", "40%", "50%", "60%", "80%", "90%", "100%"}));
    EXPECT_EQ(ticks, 8);
}

// The orders are sorted on several threads at once: events are served between two orders,
// never inside one, however many comparisons it takes, so nothing reads or changes an order
// half sorted.
struct CountingWindow : WindowDouble {
    int eventRuns = 0;  // the times events were let run
    void doEvents(int) override { ++eventRuns; }
};

TEST(SortOrders, NoEventsRunInsideTheSortOfOneOrder) {
    TestDb db;
    for (int i = 0; i < 4000; ++i) db.add({QString::number((i * 7919) % 4000)});
    WaitWindowDouble wait;
    wait.active = true;
    int ticks = 0;
    CountingWindow window;
    window.tick = [&] { ++ticks; };
    db.sortDatabase(1);
    EXPECT_EQ(window.eventRuns, 1);
    EXPECT_EQ(ticks, 1);
}

TEST(SortOrders, ModeOutsideTheGuardIsReported) {
    UiServicesDouble ui;
    TestDb db;
    db.add({"a"});
    db.add({"b"});
    db.libraryChanged(false);
    db.sortDatabase(21);
    EXPECT_FALSE(db.libraryChanged());
    db.sortDatabase(4);  // no order: nothing moves, but the run went through
    EXPECT_TRUE(db.libraryChanged());
}

// Every run that passes the track-count test marks the library changed, an order that was
// already in place included.
TEST(SortOrders, EveryRunThroughTheOrdersMarksTheLibraryChanged) {
    TestDb db;
    db.add({"b"});
    db.add({"a"});
    db.libraryChanged(false);
    db.sortDatabase(-1);
    EXPECT_TRUE(db.libraryChanged());
    const auto writeBacks = db.sortWriteBacks();
    db.libraryChanged(false);
    db.sortDatabase(-1);
    EXPECT_EQ(db.sortWriteBacks(), writeBacks);  // in place: nothing written back
    EXPECT_TRUE(db.libraryChanged());
    db.libraryChanged(false);
    db.sortDatabase(1);
    EXPECT_TRUE(db.libraryChanged());
}

}  // namespace
