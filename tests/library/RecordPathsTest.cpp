// Record paths with their reverse index, the display form of a path, unique IDs and the
// name keys of the moved-file search.
#include <gtest/gtest.h>

#include "core/WallClock1904.h"
#include "library/zuDb.h"
#include "platform/TickClock.h"
#include "support/ScopedTimeZone.h"

namespace {

class RecordPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) db.newRecord();
    }
    zuDb db;
    const QString a = QStringLiteral("Disk:Music:A.mp3");
    const QString b = QStringLiteral("Disk:Music:B.mp3");
};

TEST_F(RecordPathsTest, RewritingARecordsPathMovesItsIndexEntry) {
    db.filepath(5, 0, a);
    EXPECT_EQ(db.FindRecordByPath(a), 5);
    db.filepath(5, 0, b);
    EXPECT_EQ(db.filepath(5, 0), b);
    EXPECT_EQ(db.FindRecordByPath(b), 5);
    EXPECT_EQ(db.FindRecordByPath(a), -1);
    db.filepath(5, 0, QString());
    EXPECT_EQ(db.FindRecordByPath(b), -1);
    EXPECT_EQ(db.FindRecordByPath(QString()), -1);
}

TEST_F(RecordPathsTest, AnEntryThatPassedToAnotherRecordStays) {
    db.filepath(5, 0, a);
    db.filepath(7, 0, a);
    EXPECT_EQ(db.FindRecordByPath(a), 7);
    db.filepath(5, 0, b);  // record 5 moves on; record 7 still has A
    EXPECT_EQ(db.FindRecordByPath(a), 7);
    EXPECT_EQ(db.FindRecordByPath(b), 5);
}

TEST_F(RecordPathsTest, PathKeysTellLetterCaseApart) {
    db.filepath(1, 0, QStringLiteral("/music/Song.mp3"));
    db.filepath(2, 0, QStringLiteral("/music/song.mp3"));
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/music/Song.mp3")), 1);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/music/song.mp3")), 2);
    // A change of case is a change of path: the old key goes.
    db.filepath(1, 0, QStringLiteral("/music/SONG.mp3"));
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/music/Song.mp3")), -1);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("/music/song.mp3")), 2);
}

TEST_F(RecordPathsTest, EveryWriteStampsTheTickCount) {
    platform::ManualTickClock clock(5000);
    db.filepath(1, 0, a);
    EXPECT_EQ(db.filepathsModifiedTicks(), 5000);
    clock.advance(30);
    db.filepath(1, 0, a);  // the same path again
    EXPECT_EQ(db.filepathsModifiedTicks(), 5030);
    clock.advance(30);
    db.filepath(-1, 0, b);  // out of range: nothing
    EXPECT_EQ(db.filepathsModifiedTicks(), 5030);
    EXPECT_FALSE(db.libraryChanged());
}

TEST_F(RecordPathsTest, DisplayedPath) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const Case& c :
         {Case{"/Volumes/Music/Rock/a.mp3", "Music/Rock/a.mp3"},
          Case{"/Users/dj/a.mp3", "/Users/dj/a.mp3"}, Case{"HD:Songs:a.mp3", "HD/Songs/a.mp3"},
          Case{"Disk:Music:AC/DC.mp3", "Disk/Music/AC:DC.mp3"},
          Case{"http://host/live:8000", "http://host/live:8000"}, Case{"", ""}}) {
        db.filepath(3, 0, QString::fromUtf8(c.stored));
        EXPECT_EQ(db.filepathDisplayed(3, 0), QString::fromUtf8(c.shown)) << c.stored;
    }
    db.filepath(3, 0, a);
    EXPECT_EQ(db.filename(3, 0), QStringLiteral("A.mp3"));
    EXPECT_EQ(db.filename(-1, 0), QString());
}

TEST_F(RecordPathsTest, GeneratedIDsCountWithinTheRun) {
    zuDbData::resetUniqueIDCounter();
    const QString first = db.generateNewUniqueID();
    const QString second = db.generateNewUniqueID();
    EXPECT_TRUE(first.endsWith(QStringLiteral("-186A1"))) << first.toStdString();
    EXPECT_TRUE(second.endsWith(QStringLiteral("-186A2"))) << second.toStdString();
    // The 899999th ID of a run carries 999999, the 900000th wraps to the counter's start.
    const QDateTime at(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    zuDbData::resetUniqueIDCounter(999998);
    EXPECT_EQ(db.generateNewUniqueID(at), QStringLiteral("3029529600-F423F"));
    EXPECT_EQ(db.generateNewUniqueID(at), QStringLiteral("3029529600-186A0"));
    EXPECT_EQ(db.generateNewUniqueID(at), QStringLiteral("3029529600-186A1"));
}

TEST_F(RecordPathsTest, AGivenDateSkipsIDsAlreadyInUse) {
    const QDateTime at(QDate(2000, 1, 1), QTime(0, 0, 0, 600), Qt::UTC);  // rounds up
    zuDbData::resetUniqueIDCounter();
    db.UniqueID(1, 0, QStringLiteral("3029529601-186A1"));
    zuDbData::resetUniqueIDCounter();
    EXPECT_EQ(db.generateNewUniqueID(at), QStringLiteral("3029529601-186A2"));
}

TEST_F(RecordPathsTest, UniqueIDIndex) {
    db.UniqueID(2, 0, QStringLiteral("3029529600-186AB"));
    EXPECT_EQ(db.UniqueID(2, 0), QStringLiteral("3029529600-186AB"));
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3029529600-186ab")), 2);
    // An ID another record holds is replaced by a new one.
    db.UniqueID(3, 0, QStringLiteral("3029529600-186AB"));
    const QString given = db.UniqueID(3, 0);
    EXPECT_NE(given, QStringLiteral("3029529600-186AB"));
    EXPECT_FALSE(given.isEmpty());
    EXPECT_EQ(db.recordFromUniqueID(given), 3);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3029529600-186AB")), 2);
    // A record's new ID: the old one still leads to it, and no other record may take it.
    db.UniqueID(2, 0, QStringLiteral("1-186A1"));
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3029529600-186AB")), 2);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("1-186A1")), 2);
    db.UniqueID(4, 0, QStringLiteral("3029529600-186ab"));
    EXPECT_NE(db.UniqueID(4, 0).toLower(), QStringLiteral("3029529600-186ab"));
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("nothing")), -1);
    // Emptied, only the present ID goes; the record cleared, every one of its IDs.
    db.UniqueID(2, 0, QString());
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("1-186A1")), -1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3029529600-186AB")), 2);
    db.clearRecord(2, 0);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("3029529600-186AB")), -1);
    // Given its earlier ID again, the record holds it as its own.
    db.UniqueID(3, 0, QStringLiteral("5-186A1"));
    db.UniqueID(3, 0, QStringLiteral("6-186A1"));
    db.UniqueID(3, 0, QStringLiteral("5-186A1"));
    EXPECT_EQ(db.UniqueID(3, 0), QStringLiteral("5-186A1"));
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("6-186A1")), 3);
}

// Seconds of the local date and time: a moment given in UTC or at another offset counts as
// the local clock shows it (under UTC+1 with summer time, 11:00 UTC on 1 July is 13:00).
TEST(TotalSecondsTest, LocalWallClockSecondsSince1904) {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_DOUBLE_EQ(zuDbData::totalSeconds1904(QDateTime(QDate(1904, 1, 1), QTime(0, 0))), 0);
    EXPECT_DOUBLE_EQ(zuDbData::totalSeconds1904(QDateTime(QDate(1970, 1, 1), QTime(1, 0))),
                     2082844800.0 + 3600);
    const QDateTime local(QDate(2024, 7, 1), QTime(13, 0));
    EXPECT_DOUBLE_EQ(zuDbData::totalSeconds1904(local), 3802680000.0 + 3600);
    EXPECT_DOUBLE_EQ(
        zuDbData::totalSeconds1904(QDateTime(QDate(2024, 7, 1), QTime(11, 0), Qt::UTC)),
        zuDbData::totalSeconds1904(local));
    const QDateTime plusFive(QDate(2024, 7, 1), QTime(16, 0), Qt::OffsetFromUTC, 5 * 3600);
    EXPECT_DOUBLE_EQ(zuDbData::totalSeconds1904(plusFive), zuDbData::totalSeconds1904(local));
}

// The latest moment a count may name: a time of the hour the clocks repeat as they go back
// (under UTC+1 with summer time, 02:30 on 27 October 2024 comes at 00:30 and again at 01:30
// UTC) is its second pass; a time of any other hour is the one moment it names.
TEST(TotalSecondsTest, TheLatestMomentOfARepeatedHourIsItsSecondPass) {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    const struct {
        QDateTime wallClock, latest;
    } cases[] = {
        {{QDate(2024, 10, 27), QTime(2, 30), Qt::UTC},
         {QDate(2024, 10, 27), QTime(1, 30), Qt::UTC}},
        {{QDate(2024, 7, 1), QTime(13, 0), Qt::UTC}, {QDate(2024, 7, 1), QTime(11, 0), Qt::UTC}},
        {{QDate(2024, 1, 15), QTime(13, 0), Qt::UTC}, {QDate(2024, 1, 15), QTime(12, 0), Qt::UTC}},
    };
    for (const auto& c : cases) {
        const double count = static_cast<double>(origin.secsTo(c.wallClock));
        EXPECT_EQ(wallclock1904::latestMoment(count).toUTC().toString(Qt::ISODate),
                  c.latest.toString(Qt::ISODate))
            << "the wall-clock time " << c.wallClock.toString("yyyy-MM-dd hh:mm").toStdString();
    }
}

TEST(SongNameKeysTest, StandardizeFilename) {
    EXPECT_EQ(zuDbData::getSongStandardizeFilename(QStringLiteral("Don't Stop")),
              QStringLiteral("Don_t Stop"));
    EXPECT_EQ(zuDbData::getSongStandardizeFilename(QString::fromUtf8("Don\u2019t Stop")),
              QStringLiteral("Don_t Stop"));
    EXPECT_EQ(zuDbData::getSongStandardizeFilename(QStringLiteral("a*b\"c/d?e-f")),
              QStringLiteral("a_b_c_d_e_f"));
}

TEST(SongNameKeysTest, RemoveTrackNumber) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c :
         {Case{"01 Song", "Song"}, Case{"12 Song", "Song"}, Case{"5 Song", "5 Song"},
          Case{"100 Song", "100 Song"}, Case{"5-Song A", "A"}, Case{"99 Song", "99 Song"},
          Case{"Song 01", "Song 01"}, Case{"07", "07"}}) {
        EXPECT_EQ(zuDbData::getSongRemoveTrackNum(QString::fromUtf8(c.in)),
                  QString::fromUtf8(c.out))
            << c.in;
    }
}

}  // namespace
