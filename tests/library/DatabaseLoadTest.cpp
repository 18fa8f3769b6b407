// Reading the database file back: round trips of every field, the header variants, the
// record loop's edge cases, recovery of a missing database from "_temp" or the backup, and
// a load that fails part-way never letting a later save replace the file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"

namespace {

// The post-load scan compares the program version; make it current so it stays out.
void markVersionCurrent() { markLibraryVersionCurrent(); }

const QByteArray kHeader = "D** ---- Kelvara Media Database 4.5\nen] UTF8\n";

// A file or folder name may hold a line break (Linux allows any byte but "/" and NUL): the
// path comes back as it was, on one thread and on the readers alike, while the path line
// itself keeps the one-line form that readers of the plain line take.
TEST(DatabaseLoadTest, PathsWithLineBreaksComeBackWhole) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    const QStringList odd = {QStringLiteral("HD:folder\nname:a.mp3"),
                             QStringLiteral("HD:a\r\nb.mp3"), QStringLiteral("HD:a\rb\n\nc.mp3"),
                             QStringLiteral("HD:50%0A off\n%25.mp3"),
                             QStringLiteral("HD:a b.mp3")};  // the one-line form of another
    for (const int count : {5, 4000}) {
        SCOPED_TRACE(count);
        FileTestDb saved;
        for (int k = 1; k <= count; ++k) {
            const auto i = saved.newRecord();
            saved.rec(i).song[1] = QStringLiteral("t%1").arg(k);
            saved.filepath(i, 0,
                           k <= odd.size() ? odd[k - 1] : QStringLiteral("HD:plain %1.mp3").arg(k));
        }
        saved.saveDatabase();
        const QByteArray file = folder.read(QStringLiteral("Kelvara Database"));
        EXPECT_TRUE(file.contains("\n62] HD:folder%0Aname:a.mp3\n49] HD:folder name:a.mp3\n"));
        EXPECT_TRUE(file.contains("\n62] HD:50%250A off%0A%2525.mp3\n"));
        EXPECT_FALSE(file.contains("62] HD:a b.mp3")) << "a path without a break has one line";

        FileTestDb loaded;
        loaded.sortStandIn = [](std::int64_t) {};
        loaded.dbLoad();
        ASSERT_EQ(loaded.recordCount(), count);
        for (zuDb::Index i = 1; i <= odd.size(); ++i) {
            EXPECT_EQ(loaded.filepath(i, 0), odd[static_cast<int>(i) - 1]);
            EXPECT_EQ(loaded.FindRecordByPath(odd[static_cast<int>(i) - 1]), i);
        }
        loaded.saveDatabase();
        const QByteArray again = folder.read(QStringLiteral("Kelvara Database"));
        EXPECT_EQ(again.count("\n62] "), 4);
        EXPECT_TRUE(again.contains("\n62] HD:a%0D%0Ab.mp3\n49] HD:a b.mp3\n"));
    }
}

// The library keeps a tag as it came: its NUL, escapes, DEL, C1 characters, separators and
// direction marks go into its field's line and come back the same, without splitting the
// record (the file's lines end only at CR and LF).
TEST(DatabaseLoadTest, ControlCharactersOfTagsComeBackAsTheyWere) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    const QString title = QStringLiteral("a") + QChar(0) +
                          QStringLiteral(
                              "b\x1b[31mc\x7f"
                              "d\u0085"
                              "e\u2028"
                              "f\u202e"
                              "g\x01");
    const QString artist = QStringLiteral("tab\there\x1b");
    FileTestDb saved;
    for (int k = 1; k <= 3; ++k) {
        const auto i = saved.newRecord();
        saved.filepath(i, 0, QStringLiteral("HD:%1.mp3").arg(k));
        saved.title(i, 0, k == 2 ? title : QStringLiteral("t%1").arg(k));
        saved.artist(i, 0, k == 2 ? artist : QString());
    }
    saved.saveDatabase();
    FileTestDb loaded;
    loaded.sortStandIn = [](std::int64_t) {};
    loaded.dbLoad();
    ASSERT_EQ(loaded.recordCount(), 3);
    EXPECT_EQ(loaded.title(2, 0), title);
    EXPECT_EQ(loaded.artist(2, 0), artist);
    EXPECT_EQ(loaded.title(3, 0), QStringLiteral("t3"));
    EXPECT_TRUE(ui.alerts.isEmpty()) << ui.alerts.join(u'|').toStdString();
}

TEST(DatabaseLoadTest, RoundTripKeepsEveryFieldOfEveryRecord) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    FileTestDb saved;
    QList<QPair<QString, zuDb::Index>> keys;
    for (int k = 1; k <= 30; ++k) fillRecord(saved, saved.newRecord(), k);
    keys << qMakePair(QStringLiteral("F5"), zuDb::Index{7});
    HotkeysDouble hotkeys;
    hotkeys.keys = keys;
    saved.saveDatabase();

    FileTestDb loaded;
    QList<QPair<QString, zuDb::Index>> loadedKeys;
    hotkeys.added = [&](const QString& k, zuDb::Index r) { loadedKeys << qMakePair(k, r); };
    // Unsorted, the loaded orders stay in file order and the re-saved file can match byte
    // for byte.
    loaded.sortStandIn = [](std::int64_t) {};
    loaded.dbLoad();
    EXPECT_FALSE(loaded.loadingDatabase());
    EXPECT_TRUE(loaded.libraryLoadedWhole());
    ASSERT_EQ(loaded.recordCount(), 30);
    ASSERT_EQ(loaded.trackCount(), 30);
    for (zuDb::Index i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        expectSameRecord(saved.rec(i), loaded.rec(i));
        EXPECT_EQ(loaded.FindRecordByPath(saved.filepath(i, 0)), i);
        EXPECT_EQ(loaded.recordFromUniqueID(saved.UniqueID(i, 0)), i);
    }
    EXPECT_EQ(loadedKeys, keys);
    EXPECT_TRUE(ui.alerts.isEmpty()) << ui.alerts.join(u'|').toStdString();
    // And the file of the loaded library is the same file again.
    const QByteArray first = folder.read(QStringLiteral("Kelvara Database"));
    hotkeys.keys = keys;
    loaded.saveDatabase();
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), first);
}

struct HeaderCase {
    const char* name;
    QByteArray file;
    int records;
    QString title2;        // title of record 2 when there is one
    bool damaged = false;  // the file does not look whole: kept aside, with a message
    bool refused = false;  // nothing could be read: never saved over
};

TEST(DatabaseLoadTest, HeaderVariants) {
    const QByteArray block1 = "01] One\n49] HD:one.mp3\n99* ----\n";
    const QByteArray block2 = "01] Caf\x8E\n49] HD:two.mp3\n99* ----\n";  // Mac Roman é
    const QByteArray block2utf = "01] Caf\xC3\xA9\n49] HD:two.mp3\n99* ----\n";
    QByteArray fifty;
    for (int k = 0; k < 50; ++k) fifty += "junk line\n";
    const std::vector<HeaderCase> cases = {
        {"current", kHeader + "tc] 2\nid] X\n" + block1 + block2utf, 2,
         QStringLiteral("Caf\u00E9")},
        {"no tc line", kHeader + "id] X\n" + block1 + block2utf, 2, QStringLiteral("Caf\u00E9")},
        {"no en line, Mac Roman", "D** ---- Kelvara Media Database 4.5\ntc] 2\n" + block1 + block2,
         2, QStringLiteral("Caf\u00E9")},
        {"version 2: data right after the header",
         "D** ---- Kelvara Media Database 2.0\n" + block1 + block2, 2, QStringLiteral("Caf\u00E9")},
        {"header after 50 lines", fifty + kHeader + block1 + block2utf, 2,
         QStringLiteral("Caf\u00E9")},
        {"header after 51 lines", fifty + "one more\n" + kHeader + block1 + block2utf, 0, QString(),
         true, true},
        {"header line overwritten",
         "X\xFF* ---- Kelvara Media\nen] UTF8\ntc] 2\n" + block1 + block2utf, 2,
         QStringLiteral("Caf\u00E9"), true},
        {"lower-case header",
         "d** ---- kelvara media database 4.5\nEN] utf8\nTC] 2\n" + block1 + block2utf, 2,
         QStringLiteral("Caf\u00E9")},
        {"empty file", QByteArray(), 0, QString()},
        {"last block without end line", kHeader + block1 + "01] Lost\n49] HD:lost.mp3\n", 1,
         QString()},
        {"CR line ends", QByteArray(kHeader + block1 + block2utf).replace('\n', '\r'), 2,
         QStringLiteral("Caf\u00E9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        UiServicesDouble ui;
        markVersionCurrent();
        folder.write(QStringLiteral("Kelvara Database"), c.file);
        FileTestDb db;
        db.dbLoad();
        EXPECT_EQ(db.recordCount(), c.records);
        EXPECT_EQ(db.trackCount(), c.records);
        if (c.records >= 1) {
            EXPECT_EQ(db.title(1, 0), QStringLiteral("One"));
        }
        if (c.records >= 2) {
            EXPECT_EQ(db.title(2, 0), c.title2);
        }
        EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:lost.mp3")), -1);
        // A file that gave tracks but does not look whole waits for the operator's choice.
        EXPECT_EQ(db.libraryLoadedWhole(), !c.damaged);
        EXPECT_EQ(db.awaitingLibraryChoice(), c.damaged && !c.refused);
        EXPECT_FALSE(db.loadingDatabase());
        EXPECT_EQ(ui.alerts.size(), c.damaged ? 1 : 0);
        EXPECT_EQ(db.libraryFromDamagedFile(), c.damaged);
    }
}

// After the header the read starts again at the file's second line: lines before the header
// that carry a tag are read as record data, and version 2 files start right after it.
TEST(DatabaseLoadTest, RecordLoopRestartsAfterTheFirstLine) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 "first line\n01] Before\n" + kHeader + "tc] 1\n49] HD:one.mp3\n99* ----\n");
    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.title(1, 0), QStringLiteral("Before"));
    EXPECT_EQ(db.filepath(1, 0), QStringLiteral("HD:one.mp3"));
}

TEST(DatabaseLoadTest, OldVersionLoadsAndSavesAsCurrentFormat) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 "D** ---- Kelvara Media Database 2.0\n01] Caf\x8E\n49] HD:x.mp3\n99* ----\n");
    FileTestDb db;
    db.dbLoad();
    db.saveDatabase();
    const QByteArray saved = folder.read(QStringLiteral("Kelvara Database"));
    EXPECT_TRUE(saved.startsWith(kHeader));
    EXPECT_TRUE(saved.contains("01] Caf\xC3\xA9\n"));
}

TEST(DatabaseLoadTest, TagsAndValuesOutsideTheFormatAreIgnored) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 kHeader +
                     "07] 00:01.00\n33] x\n60] y\n100] z\n12] search me\n44] abc\n48] -5\n"
                     "99 anything\n01] Second\n");
    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.rec(1).song[7], QStringLiteral("00:01.00"));
    EXPECT_EQ(db.rec(1).song[12], QStringLiteral("search me"));
    EXPECT_EQ(db.rec(1).bitrate, 0);
    EXPECT_EQ(db.rec(1).songFileID, 0u);
    EXPECT_FALSE(db.UniqueID(1, 0).isEmpty());  // a new ID for a block without one
    EXPECT_TRUE(db.rec(2).song[1].isEmpty());   // the unfinished block is gone
}

TEST(DatabaseLoadTest, DuplicatePathsMergeAndRenumber) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 kHeader +
                     "01] A\n45] ID-A\n49] HD:a.mp3\n99* ----\n"
                     "01] B\n45] ID-B\n49] HD:b.mp3\n99* ----\n"
                     "01] A again\n45] ID-A2\n49] HD:a.mp3\n99* ----\n"
                     "01] C\n45] ID-C\n49] HD:c.mp3\n99* ----\n");
    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 3);
    EXPECT_EQ(db.title(2, 0), QStringLiteral("B"));
    EXPECT_EQ(db.title(3, 0), QStringLiteral("C"));
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:a.mp3")), 1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("ID-C")), 3);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("ID-A2")), -1);  // no stale entry
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:c.mp3")), 3);
}

// Paths are told apart by case, unique IDs are not (non-ASCII folding included): a record
// whose ID another record already holds gets a fresh one, and every key finds its record.
TEST(DatabaseLoadTest, LoadedKeysFindTheirRecordsPathsExactlyIDsCaseBlind) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 kHeader +
                     "01] 1\n45] \xC3\x84"
                     "B-7\n49] HD:\xC3\x84.mp3\n99* ----\n"
                     "01] 2\n45] \xC3\xA4"
                     "b-7\n49] HD:\xC3\xA4.mp3\n99* ----\n"
                     "01] 3\n45] STRASSE-1\n49] HD:Song.mp3\n99* ----\n"
                     "01] 4\n45] stra\xC3\x9F"
                     "e-1\n49] HD:song.mp3\n99* ----\n");
    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 4);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:\u00C4.mp3")), 1);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:\u00E4.mp3")), 2);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:Song.mp3")), 3);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:song.mp3")), 4);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:SONG.mp3")), -1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("\u00E4B-7")), 1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("Strasse-1")), 3);
    for (const zuDb::Index r : {2, 4}) {
        SCOPED_TRACE(r);
        const QString fresh = db.UniqueID(r, 0);
        EXPECT_NE(fresh.toCaseFolded(), db.UniqueID(r - 1, 0).toCaseFolded());
        EXPECT_EQ(db.recordFromUniqueID(fresh), r);
    }
}

// A block that names its path twice (an edited or damaged file) is one record, not a
// duplicate of itself to be merged away.
TEST(DatabaseLoadTest, ABlockNamingItsPathTwiceIsKept) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 kHeader +
                     "01] A\n49] HD:a.mp3\n45] ID-A\n49] HD:a.mp3\n99* ----\n"
                     "01] B\n49] HD:b.mp3\n99* ----\n");
    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 2);
    EXPECT_EQ(db.title(1, 0), QStringLiteral("A"));
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:a.mp3")), 1);
    EXPECT_EQ(db.recordFromUniqueID(QStringLiteral("ID-A")), 1);
    EXPECT_EQ(db.FindRecordByPath(QStringLiteral("HD:b.mp3")), 2);
}

// The rotation cache names records by their place in the file: places of merged duplicates
// (two in a row, and the last block) name no record, and a place beyond the file's records
// names none either, while the others follow their records to their new places.
TEST(DatabaseLoadTest, RotationCacheFollowsRecordsPastMergedDuplicates) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"), kHeader +
                                                         "01] A\n49] HD:a.mp3\n99* ----\n"
                                                         "01] A2\n49] HD:a.mp3\n99* ----\n"
                                                         "01] A3\n49] HD:a.mp3\n99* ----\n"
                                                         "01] B\n49] HD:b.mp3\n99* ----\n"
                                                         "01] B\n49] HD:b.mp3\n99* ----\n");
    QByteArray cache;
    {
        QDataStream out(&cache, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::BigEndian);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        // The pointer, then the file places 1 to 6.
        for (const float v : {312.f, 1.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, -1.f, -2.f}) out << v;
    }
    folder.write(QStringLiteral("Kelvara Rotation Cache"), cache);
    FileTestDb db;
    db.refreshStandIn = [] {};  // the refresh would reorder the rotation
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 2);
    ASSERT_EQ(db.title(2, 0), QStringLiteral("B"));
    EXPECT_EQ(db.shoebox(1, 0), 1);
    EXPECT_EQ(db.shoebox(2, 0), 1);  // place 1: A
    EXPECT_EQ(db.shoebox(3, 0), 2);  // place 4: B
    EXPECT_EQ(db.shoebox(4, 0), 0);  // places 2, 3, 5 and 6 name no record
}

TEST(DatabaseLoadTest, InvalidStoredOrdersRestartFromFileOrder) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("Kelvara Database"),
                 kHeader + "01] A\n50] 2\n99* ----\n01] B\n50] 9\n99* ----\n");
    FileTestDb db;
    int sorted = 0;
    db.sortStandIn = [&](std::int64_t mode) { sorted += mode == -1; };
    db.dbLoad();
    EXPECT_EQ(sorted, 1);
    EXPECT_EQ(db.dissort(1, 2), 1);
    EXPECT_EQ(db.dissort(2, 2), 2);
}

// A library loaded as it was saved by a run that loaded it holds nothing the file lacks: the
// load's sort finds its orders in place (its run through them marks the library changed, as
// every run does), and the bytes a save would write are the file's, so the quit does not
// write it.
TEST(DatabaseLoadTest, ALibraryLoadedAsItWasSavedHasNothingToSave) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    {
        FileTestDb made;
        for (const char* title : {"Cedar", "Alder", "Birch"}) {
            const auto r = made.newRecord();
            made.title(r, 0, QString::fromLatin1(title));
            made.filepath(r, 0, QStringLiteral("HD:") + QString::fromLatin1(title));
        }
        made.sortDatabase(-1);
        made.saveDatabase();
    }
    {
        FileTestDb first;  // its records are numbered in the file's order
        first.dbLoad();
        first.saveDatabase();
    }
    FileTestDb db;
    EXPECT_FALSE(db.databaseMatchesFile()) << "nothing loaded yet";
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 3);
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_TRUE(db.databaseMatchesFile());

    // A change that sets no flag still shows in the bytes a save would write.
    db.playcount(1, 0, QStringLiteral("7"));
    EXPECT_FALSE(db.databaseMatchesFile());
    db.saveDatabase();
    EXPECT_TRUE(db.databaseMatchesFile());
}

TEST(DatabaseLoadTest, MissingDatabaseIsRecoveredFromTempOrBackup) {
    for (const char* source : {"_temp", "Kelvara Backup"}) {
        SCOPED_TRACE(source);
        DataFolder folder;
        UiServicesDouble ui;
        markVersionCurrent();
        const QByteArray whole = kHeader + "tc] 1\n01] Kept\n49] HD:k.mp3\n99* ----\n";
        folder.write(QString::fromLatin1(source), whole);
        folder.write(QStringLiteral("Kelvara Database"), QByteArray());  // empty
        FileTestDb db;
        db.dbLoad();
        ASSERT_EQ(db.recordCount(), 1);
        EXPECT_EQ(db.title(1, 0), QStringLiteral("Kept"));
        EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), whole);
        ASSERT_EQ(ui.alerts.size(), 1);
        EXPECT_TRUE(ui.alerts[0].contains(QString::fromLatin1(source)));
    }
}

TEST(DatabaseLoadTest, IncompleteTempIsNotUsedForRecovery) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    folder.write(QStringLiteral("_temp"), kHeader + "tc] 2\n01] Half\n99* ----\n01] cut");
    folder.write(QStringLiteral("Kelvara Backup"), kHeader + "tc] 1\n01] Old\n99* ----\n");
    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.title(1, 0), QStringLiteral("Old"));
}

TEST(DatabaseLoadTest, NewDataFolderGetsAnEmptyDatabaseAndDefaults) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    FileTestDb db;
    db.dbLoad();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Kelvara Database"))));
    EXPECT_EQ(db.recordCount(), 0);
    EXPECT_EQ(db.catListCount(), 14);
    EXPECT_FALSE(db.loadingDatabase());
    EXPECT_TRUE(ui.alerts.isEmpty());
}

TEST(DatabaseLoadTest, UnreadableDatabaseIsNeverOverwritten) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    // A database that exists but cannot be read as a file (also for root): a folder.
    QDir(folder.dir.path()).mkpath(QStringLiteral("Kelvara Database/inside"));
    FileTestDb db;
    db.dbLoad();
    EXPECT_FALSE(db.libraryLoadedWhole());
    ASSERT_FALSE(ui.alerts.isEmpty());
    EXPECT_TRUE(ui.alerts[0].startsWith(QStringLiteral("There was an error opening Kelvara")));
    db.libraryChanged(true);
    db.saveDatabase();
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("Kelvara Database/inside"))).isDir());
    EXPECT_FALSE(db.lastSaveSucceeded());
    EXPECT_TRUE(db.libraryChanged());
}

TEST(DatabaseLoadTest, ErrorMidLoadMarksTheLibraryNotLoaded) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    const QByteArray whole = kHeader + "01] A\n54] F1\n99* ----\n01] B\n99* ----\n";
    folder.write(QStringLiteral("Kelvara Database"), whole);
    FileTestDb db;
    HotkeysDouble hotkeys;
    hotkeys.added = [](const QString&, zuDb::Index) {
        throw RuntimeException(QStringLiteral("boom"));
    };
    db.dbLoad();
    letReporterRun();
    EXPECT_TRUE(db.loadingDatabase());
    EXPECT_FALSE(db.libraryLoadedWhole());
    db.saveDatabase();
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), whole);
    EXPECT_GE(ui.alerts.size(), 2);
}

// The count line gives the room of the count and one growth step: records read on both sides
// of the store's chunk boundaries keep their fields, fewer or more records than counted
// change nothing of that, and every slot of the room can be written once the load is over.
TEST(DatabaseLoadTest, ACountedLibraryHasTheRoomOfItsCount) {
    struct Case {
        int counted, blocks;
        zuDb::Index room;
    };
    for (const Case c : {Case{12000, 12000, 22000}, Case{12000, 11000, 22000},
                         Case{12000, 12500, 22000}, Case{12000, 23000, 32000}}) {
        SCOPED_TRACE(c.blocks);
        QByteArray bytes = kHeader + "tc] " + QByteArray::number(c.counted) + "\n";
        for (int k = 1; k <= c.blocks; ++k)
            bytes += "01] t" + QByteArray::number(k) + "\n99* ----\n";
        DataFolder folder;
        UiServicesDouble ui;
        markVersionCurrent();
        folder.write(QStringLiteral("Kelvara Database"), bytes);
        FileTestDb db;
        db.sortStandIn = [](std::int64_t) {};
        db.dbLoad();
        ASSERT_EQ(db.recordCount(), c.blocks);
        EXPECT_EQ(db.songMaxRecordSpace(), c.room);
        for (const int k : {1, 1023, 1024, 1025, 2048, c.blocks}) {
            EXPECT_EQ(db.title(k, 0), QStringLiteral("t%1").arg(k)) << k;
        }
        EXPECT_TRUE(db.title(c.blocks + 1, 0).isEmpty());
        db.title(c.room, 0, QStringLiteral("last slot"));
        EXPECT_EQ(db.title(c.room, 0), QStringLiteral("last slot"));
        EXPECT_EQ(db.newRecord(), c.blocks + 1);
    }
}

TEST(DatabaseLoadTest, ProgressWithAndWithoutTrackCount) {
    QByteArray blocks;
    for (int k = 0; k < 2500; ++k) blocks += "01] t\n99* ----\n";
    for (const bool withCount : {true, false}) {
        DataFolder folder;
        UiServicesDouble ui;
        markVersionCurrent();
        folder.write(QStringLiteral("Kelvara Database"),
                     kHeader + (withCount ? QByteArray("tc] 2500\n") : QByteArray()) + blocks);
        FileTestDb db;
        QStringList progress;
        WaitWindowDouble wait;
        wait.progress = [&](const QString& t) { progress << t; };
        db.dbLoad();
        ASSERT_EQ(db.recordCount(), 2500);
        if (withCount) {
            EXPECT_EQ(progress.first(), QStringLiteral("0%"));
            EXPECT_TRUE(progress.contains(QStringLiteral("100%")));
            EXPECT_LE(progress.size(), 13);
        } else {
            EXPECT_EQ(progress.mid(0, 2), QStringList({"1000", "2000"}));
        }
    }
}

}  // namespace
