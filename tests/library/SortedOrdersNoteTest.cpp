// A load whose stored orders are found in place notes that file beside it, and the next load
// of the very same file sorts nothing; a file the note does not name is sorted as ever, and
// the lengths a load leaves are the same whether it sorted or not.
#include <gtest/gtest.h>

#include <QFile>

#include "DatabaseTestSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "library/LibrarySortMark.h"
#include "library/SharedSaveLock.h"

namespace {

const QString kDatabase = QStringLiteral("Kelvara Database");

// Segue and cue-in texts of every form a length is read from.
const std::vector<std::pair<QString, QString>> kTimes = {
    {QStringLiteral("03:25.50"), QString()},
    {QStringLiteral("03:25.50"), QStringLiteral("00:10.25")},
    {QStringLiteral("Native"), QString()},
    {QStringLiteral("native"), QStringLiteral("00:00.00")},
    {QStringLiteral("1:02:03"), QString()},
    {QStringLiteral("00:05.00"), QStringLiteral("00:09.00")},  // cue past the segue
    {QString(), QString()},
    {QStringLiteral("abc"), QStringLiteral("xyz")},
    {QStringLiteral("4:5"), QStringLiteral("0:1.5")},
};

struct Station {
    DataFolder folder;
    UiServicesDouble ui;
    Station() { markLibraryVersionCurrent(); }
    QString note() const { return folder.file(librarysortmark::fileName()); }
};

// A file saved by a run whose record indexes are not the title order: stale stored orders.
void writeStaleLibrary() {
    FileTestDb made;
    for (int k = 0; k < 40; ++k) {
        const auto i = made.newRecord();
        made.title(i, 0, QStringLiteral("Song %1").arg((k * 17) % 40));
        made.artist(i, 0, QStringLiteral("Artist %1").arg((k * 7) % 5));
        made.bpm(i, 0, QString::number(60 + (k * 13) % 30));
        const auto& [segue, cue] = kTimes[static_cast<size_t>(k) % kTimes.size()];
        made.segueTime(i, 0, segue);
        made.cueinTime(i, 0, cue);
        made.UniqueID(i, 0, QStringLiteral("%1-%2").arg(3912345600 + (k * 11) % 40).arg(k));
        made.filepath(i, 0, QStringLiteral("HD:Music:%1.mp3").arg(k));
    }
    made.sortDatabase(-1);
    made.saveDatabase();
}

// Every maintained order, one after the other.
std::vector<std::int32_t> orders(const zuDb& db) {
    std::vector<std::int32_t> out;
    for (int mode : {1, 2, 3, 6, 7, 8, 9, 10})
        for (zuDb::Index p = 1; p <= db.trackCount(); ++p)
            out.push_back(static_cast<std::int32_t>(db.dissort(p, mode)));
    return out;
}

std::vector<std::int32_t> order(const zuDb& db, int mode) {
    std::vector<std::int32_t> out;
    for (zuDb::Index p = 1; p <= db.trackCount(); ++p)
        out.push_back(static_cast<std::int32_t>(db.dissort(p, mode)));
    return out;
}

TEST(SortedOrdersNoteTest, AFileFoundSortedIsNotedAndItsNextLoadSortsNothing) {
    Station s;
    writeStaleLibrary();
    {
        FileTestDb stale;
        stale.dbLoad();
        EXPECT_GT(stale.sortWriteBacks(), 0u);
        // Orders written back: the file on disk is not sorted, and is not noted as such.
        EXPECT_FALSE(QFile::exists(s.note()));
        stale.saveDatabase();
    }
    std::vector<std::int32_t> sorted;
    {
        FileTestDb first;
        first.dbLoad();
        EXPECT_EQ(first.sortWriteBacks(), 0u);
        sorted = order(first, 1);
        ASSERT_TRUE(QFile::exists(s.note()));
    }
    FileTestDb again;
    again.dbLoad();
    EXPECT_EQ(again.sortWriteBacks(), 0u);
    EXPECT_EQ(order(again, 1), sorted);
    // The load's run through the orders counts as any run: the library is marked changed.
    EXPECT_TRUE(again.libraryChanged());
}

// The note is trusted, not checked: a note naming a stale file leaves its orders as stored,
// which shows that nothing was sorted; a note of another file, or of another version, leaves
// the load to sort.
TEST(SortedOrdersNoteTest, OnlyTheNoteOfThisVeryFileSkipsTheSort) {
    Station s;
    writeStaleLibrary();
    const QByteArray stamp = libraryfile::fileStamp(s.folder.file(kDatabase));
    std::vector<std::int32_t> stored;
    {
        FileTestDb plain;
        plain.sortStandIn = [](std::int64_t) {};
        plain.dbLoad();
        stored = orders(plain);
    }
    struct Case {
        const char* name;
        QByteArray note;
        bool sorts;
    };
    const Case cases[] = {
        {"this file", librarysortmark::noteFor(stamp, 40), false},
        {"another stamp", librarysortmark::noteFor(stamp + "1", 40), true},
        {"another count", librarysortmark::noteFor(stamp, 41), true},
        {"another version", "0.0.0-other\t" + stamp + "\t40\n", true},
        {"empty", QByteArray(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.folder.write(librarysortmark::fileName(), c.note);
        FileTestDb loaded;
        loaded.dbLoad();
        EXPECT_EQ(loaded.sortWriteBacks() > 0, c.sorts);
        EXPECT_EQ(orders(loaded) == stored, !c.sorts);
    }
}

// A load that finds its file noted builds the same keys a sorting load does: the lengths,
// and the title, artist and album texts that the playlist's Find and the title and artist
// look-up read.
TEST(SortedOrdersNoteTest, KeysAreTheSameWhetherTheLoadSortedOrNot) {
    Station s;
    writeStaleLibrary();
    {
        FileTestDb stale;
        stale.dbLoad();
        stale.saveDatabase();
    }
    QFile::remove(s.note());
    FileTestDb sorting;
    sorting.dbLoad();
    sorting.fillLengthCache();
    ASSERT_TRUE(QFile::exists(s.note()));
    FileTestDb noted;
    noted.dbLoad();
    noted.fillLengthCache();
    ASSERT_EQ(noted.trackCount(), sorting.trackCount());
    for (zuDb::Index r = 1; r <= noted.trackCount(); ++r) {
        SCOPED_TRACE(noted.segueTime(r, 0).toStdString());
        EXPECT_EQ(noted.lengthSeconds(r, 0), sorting.lengthSeconds(r, 0));
        ASSERT_FALSE(sorting.titleSC(r, 0).isEmpty());
        EXPECT_EQ(noted.titleSC(r, 0), sorting.titleSC(r, 0));
        EXPECT_EQ(noted.artistFullSC(r, 0), sorting.artistFullSC(r, 0));
        EXPECT_EQ(noted.albumSC(r, 0), sorting.albumSC(r, 0));
    }
    // The title and artist look-up finds a track of the noted load.
    EXPECT_EQ(
        noted.resolvePlaylistRecordByTitleArtist(noted.title(1, 0) + u'\t' + noted.artist(1, 0)),
        1);
    // A later sort by length orders the records as after the sorting load.
    noted.sortDatabase(8);
    EXPECT_EQ(order(noted, 8), order(sorting, 8));
}

}  // namespace
