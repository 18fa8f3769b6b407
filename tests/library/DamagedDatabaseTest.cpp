// A library database file that does not look whole (its first bytes overwritten, cut off
// mid-record, random bytes, zeros) is kept as it was under a dated name before anything is
// saved, the operator is told, and no later save replaces "Kelvara Backup", the last whole
// library. A database that is not a regular file is refused without blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "DatabaseTestSupport.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"

namespace {

void markVersionCurrent() { markLibraryVersionCurrent(); }

// The whole library saved, with a whole backup beside it.
void saveWholeLibrary(const DataFolder& folder, int records) {
    FileTestDb db;
    for (int k = 1; k <= records; ++k) fillRecord(db, db.newRecord(), k);
    db.saveDatabase();
    ASSERT_TRUE(db.lastSaveSucceeded());
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Kelvara Database")),
                            folder.file(QStringLiteral("Kelvara Backup"))));
}

// The files beside the database whose names say they were kept from a damaged load.
QStringList keptFiles(const DataFolder& folder) {
    return QDir(folder.dir.path())
        .entryList({QStringLiteral("Kelvara Database damaged *")}, QDir::Files);
}

QByteArray randomBytes(qsizetype n, unsigned seed) {
    std::mt19937 rng(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

struct DamageCase {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
    // The tracks the load must bring back, at least and at most, of the 300 saved: a header
    // lost in front of whole blocks still gives the blocks, and a file with nothing readable
    // gives the whole backup.
    int atLeast;
    int atMost;
};

const std::vector<DamageCase> kDamage = {
    {"first bytes overwritten", [](QByteArray b) { return b.replace(0, 64, randomBytes(64, 1)); },
     300, 300},
    {"first byte changed", [](QByteArray b) { return b.replace(0, 1, "X"); }, 300, 300},
    {"first 4 KB zeroed", [](QByteArray b) { return b.replace(0, 4096, QByteArray(4096, '\0')); },
     280, 299},
    {"truncated mid-record", [](const QByteArray& b) { return b.left(b.size() * 2 / 3); }, 150,
     299},
    {"random bytes", [](const QByteArray& b) { return randomBytes(b.size(), 2); }, 300, 300},
    {"zeros", [](const QByteArray& b) { return QByteArray(b.size(), '\0'); }, 300, 300},
    {"zeros over the middle",
     [](QByteArray b) {
         return b.replace(b.size() / 3, b.size() / 3, QByteArray(b.size() / 3, '\0'));
     },
     150, 299},
};

TEST(DamagedDatabaseTest, KeptAsItWasAndTheBackupSurvivesTwoSaves) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        UiServicesDouble ui;
        markVersionCurrent();
        saveWholeLibrary(folder, 300);
        const QByteArray backup = folder.read(QStringLiteral("Kelvara Backup"));
        const QByteArray damaged = c.damage(folder.read(QStringLiteral("Kelvara Database")));
        folder.write(QStringLiteral("Kelvara Database"), damaged);

        FileTestDb db;
        db.dbLoad();
        EXPECT_TRUE(db.libraryFromDamagedFile());
        EXPECT_GE(db.recordCount(), c.atLeast);
        EXPECT_LE(db.recordCount(), c.atMost);
        // Tracks read from the file wait for the operator, who keeps them.
        if (db.awaitingLibraryChoice()) {
            ASSERT_TRUE(db.chooseLibrary(libraryfile::ShortLibraryChoice::KeepAsRead));
        }
        if (c.atLeast >= 280) {  // the tail of the file, or the backup, is whole
            EXPECT_EQ(db.rec(db.recordCount()).song[32], QStringLiteral("v32-300 \u00E9"));
        }
        const QStringList kept = keptFiles(folder);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(folder.read(kept[0]), damaged);
        ASSERT_EQ(ui.alerts.size(), 1);
        EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("looks damaged")))
            << ui.alerts[0].toStdString();
        EXPECT_TRUE(ui.alerts[0].contains(kept[0]));
        EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("\u201CKelvara Backup\u201D")));

        db.saveDatabase();
        db.saveDatabase();
        EXPECT_TRUE(db.lastSaveSucceeded());
        EXPECT_EQ(folder.read(QStringLiteral("Kelvara Backup")), backup);
        EXPECT_EQ(folder.read(kept[0]), damaged);

        // After a restart the library saved from the damaged file still keeps the backup.
        FileTestDb restarted;
        restarted.dbLoad();
        EXPECT_TRUE(restarted.libraryFromDamagedFile());
        EXPECT_EQ(ui.alerts.size(), 1);
        restarted.saveDatabase();
        EXPECT_EQ(folder.read(QStringLiteral("Kelvara Backup")), backup);
    }
}

// Nothing readable and no whole backup beside it: the empty library in memory is never
// saved over the file, and the operator is told why.
TEST(DamagedDatabaseTest, NothingReadableAndNoBackupIsNeverSavedOver) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    saveWholeLibrary(folder, 20);
    QFile::remove(folder.file(QStringLiteral("Kelvara Backup")));
    const QByteArray zeros(folder.read(QStringLiteral("Kelvara Database")).size(), '\0');
    folder.write(QStringLiteral("Kelvara Database"), zeros);
    FileTestDb db;
    db.dbLoad();
    EXPECT_EQ(db.recordCount(), 0);
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("No track could be read")));
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("will not save it")));
    db.saveDatabase();
    EXPECT_FALSE(db.lastSaveSucceeded());
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), zeros);
}

TEST(DamagedDatabaseTest, WholeFilesAreNotTakenForDamaged) {
    const QByteArray header = "D** ---- Kelvara Media Database 4.5\nen] UTF8\n";
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty library", header + "tc] 0\nid] X\n"},
        {"no tc line, last block open", header + "01] A\n99* ----\n01] cut"},
        {"empty file", QByteArray()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        DataFolder folder;
        UiServicesDouble ui;
        markVersionCurrent();
        folder.write(QStringLiteral("Kelvara Database"), bytes);
        FileTestDb db;
        db.dbLoad();
        EXPECT_FALSE(db.libraryFromDamagedFile());
        EXPECT_TRUE(keptFiles(folder).isEmpty());
        EXPECT_TRUE(ui.alerts.isEmpty());
    }
}

// A station's library of 100,000 tracks cut off mid-record: after the damaged load and two
// saves, the backup still holds every track, and the kept file is the damaged one.
TEST(DamagedDatabaseTest, LargeLibraryComesBackWholeFromTheBackup) {
    constexpr int kTracks = 100000;
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    saveWholeLibrary(folder, kTracks);
    const QByteArray whole = folder.read(QStringLiteral("Kelvara Database"));
    folder.write(QStringLiteral("Kelvara Database"), whole.left(whole.size() / 2 + 7));
    {
        FileTestDb damagedLoad;
        damagedLoad.dbLoad();
        ASSERT_TRUE(damagedLoad.libraryFromDamagedFile());
        ASSERT_TRUE(damagedLoad.chooseLibrary(libraryfile::ShortLibraryChoice::KeepAsRead));
        damagedLoad.saveDatabase();
        damagedLoad.saveDatabase();
    }
    ASSERT_EQ(keptFiles(folder).size(), 1);

    // The operator puts the backup back in place.
    QFile::remove(folder.file(QStringLiteral("Kelvara Database")));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("Kelvara Backup")),
                            folder.file(QStringLiteral("Kelvara Database"))));
    FileTestDb restored;
    restored.dbLoad();
    EXPECT_FALSE(restored.libraryFromDamagedFile());
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("_damaged"))));
    ASSERT_EQ(restored.recordCount(), kTracks);
    for (const zuDb::Index i : {zuDb::Index{1}, zuDb::Index{kTracks / 2}, zuDb::Index{kTracks}}) {
        EXPECT_EQ(restored.rec(i).song[32], QStringLiteral("v32-%1 \u00E9").arg(i));
    }
}

TEST(DamagedDatabaseTest, ANamedPipeIsRefusedAtOnceAndNeverSavedOver) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    const QByteArray backup =
        "D** ---- Kelvara Media Database 4.5\nen] UTF8\ntc] 1\n01] A\n99* ----\n";
    folder.write(QStringLiteral("Kelvara Backup"), backup);  // whole, yet not put in its place
    const QString pipe = folder.file(QStringLiteral("Kelvara Database"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    FileTestDb db;
    db.dbLoad();  // an open that blocked would never return here
    EXPECT_FALSE(db.libraryLoadedWhole());
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("a named pipe, not a regular file")));
    db.saveDatabase();
    EXPECT_FALSE(db.lastSaveSucceeded());
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Backup")), backup);
}

// ---- A library read in part: nothing written until the operator chose, then the choice ----

using libraryfile::ShortLibraryChoice;

QString idOf(int seed) { return QStringLiteral("3912345678-%1").arg(100000 + seed, 0, 16); }

// Every file of the library with its bytes (the test's settings file aside).
std::map<QString, QByteArray> folderFiles(const DataFolder& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (!name.startsWith(QLatin1String("prefs.ini"))) files[name] = folder.read(name);
    return files;
}

// The names of the files that differ between the two, for a failure's message.
std::string changedFiles(const std::map<QString, QByteArray>& a,
                         const std::map<QString, QByteArray>& b) {
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names << name;
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names << name;
    return names.join(QStringLiteral(", ")).toStdString();
}

// The unique IDs of the library's records, each with its record's play count.
std::map<QString, QString> playsByID(FileTestDb& db) {
    std::map<QString, QString> plays;
    for (zuDb::Index p = 1; p <= db.trackCount(); ++p) {
        const zuDb::Index r = db.dissort(p, 1);
        plays[db.UniqueID(r, 0)] = db.rec(r).song[14];
    }
    return plays;
}

// A station's library of 12 tracks saved over a backup that holds `backupTracks` of the same
// tracks (their first ones; 13: one more than the library) at one play each; 0 for no backup.
void saveStationLibrary(const DataFolder& folder, int backupTracks) {
    QByteArray backup;
    if (backupTracks > 0) {
        FileTestDb old;
        for (int k = 1; k <= backupTracks; ++k) {
            fillRecord(old, old.newRecord(), k);
            old.rec(old.recordCount()).song[14] = QStringLiteral("1");
        }
        old.saveDatabase();
        backup = folder.read(QStringLiteral("Kelvara Database"));
        QFile::remove(folder.file(QStringLiteral("Kelvara Database")));
    }
    FileTestDb station;
    for (int k = 1; k <= 12; ++k) fillRecord(station, station.newRecord(), k);
    station.saveDatabase();
    QFile::remove(folder.file(QStringLiteral("Kelvara Backup")));
    if (!backup.isEmpty()) folder.write(QStringLiteral("Kelvara Backup"), backup);
}

TEST(DamagedDatabaseTest, ALibraryReadInPartWritesNothingUntilTheOperatorChooses) {
    const std::vector<DamageCase> damage = {
        {"cut at half", [](const QByteArray& b) { return b.left(b.size() / 2); }, 1, 11},
        {"cut in a record", [](const QByteArray& b) { return b.left(b.size() * 2 / 3 + 7); }, 1,
         11},
        {"garbage in the middle",
         [](QByteArray b) {
             return b.replace(b.size() / 3, b.size() / 4, randomBytes(b.size() / 4, 3));
         },
         1, 11},
    };
    const struct {
        const char* name;
        int tracks;
    } backups[] = {{"older backup", 11}, {"newer backup", 13}, {"no backup", 0}};
    for (const DamageCase& c : damage) {
        for (const auto& b : backups) {
            SCOPED_TRACE(std::string(c.name) + ", " + b.name);
            DataFolder folder;
            UiServicesDouble ui;
            markVersionCurrent();
            saveStationLibrary(folder, b.tracks);
            const QByteArray damaged = c.damage(folder.read(QStringLiteral("Kelvara Database")));
            folder.write(QStringLiteral("Kelvara Database"), damaged);
            const std::map<QString, QByteArray> before = folderFiles(folder);

            FileTestDb db;
            db.dbLoad();
            ASSERT_TRUE(db.awaitingLibraryChoice());
            EXPECT_FALSE(db.libraryLoadedWhole());
            const std::map<QString, QString> read = playsByID(db);
            ASSERT_GE(static_cast<int>(read.size()), c.atLeast);
            ASSERT_LE(static_cast<int>(read.size()), c.atMost);
            std::set<QString> backupIDs;
            for (int k = 1; k <= b.tracks; ++k) backupIDs.insert(idOf(k));
            // The backup's tracks that the library read names by neither ID nor file.
            std::set<QString> backupOnly;
            for (int k = 1; k <= b.tracks; ++k) {
                if (!read.count(idOf(k)) &&
                    db.FindRecordByPath(QStringLiteral("Macintosh HD:Music:track %1.mp3").arg(k)) ==
                        -1)
                    backupOnly.insert(idOf(k));
            }

            // Told once, with the cause, what was kept and what the backup holds.
            const libraryfile::ReadInPart& what = db.readInPart();
            EXPECT_EQ(what.tracksRead, static_cast<int>(read.size()));
            EXPECT_EQ(what.backupTracks, b.tracks > 0 ? b.tracks : -1);
            EXPECT_EQ(what.backupOnly, static_cast<int>(backupOnly.size()));
            ASSERT_EQ(ui.alerts.size(), 1);
            EXPECT_TRUE(ui.alerts[0].contains(what.found)) << ui.alerts[0].toStdString();
            EXPECT_TRUE(ui.alerts[0].contains(what.keptAs));
            EXPECT_TRUE(ui.alerts[0].contains(
                b.tracks > 0 ? QStringLiteral("holds %1 tracks").arg(b.tracks)
                             : QStringLiteral("There is no whole \u201CKelvara Backup\u201D")))
                << ui.alerts[0].toStdString();
            const std::vector<ShortLibraryChoice> offered =
                b.tracks > 0 ? std::vector<ShortLibraryChoice>{ShortLibraryChoice::MergeWithBackup,
                                                               ShortLibraryChoice::TakeBackup,
                                                               ShortLibraryChoice::KeepAsRead}
                             : std::vector<ShortLibraryChoice>{ShortLibraryChoice::KeepAsRead};
            EXPECT_EQ(what.choices(), offered);

            // Every way the library and the files beside it are written writes nothing.
            db.saveDatabase();
            EXPECT_FALSE(db.lastSaveSucceeded());
            EXPECT_FALSE(db.saveCompanionFiles());
            EXPECT_FALSE(db.saveCategoryFiles());
            EXPECT_FALSE(db.saveShoeboxRotationCache());
            EXPECT_FALSE(db.databaseMatchesFile());
            std::map<QString, QByteArray> expected = before;
            expected[what.keptAs] = damaged;
            const std::map<QString, QByteArray> after = folderFiles(folder);
            EXPECT_TRUE(after == expected) << changedFiles(after, expected);
            EXPECT_EQ(ui.alerts.size(), 1);

            for (const ShortLibraryChoice choice : offered) {
                SCOPED_TRACE(what.caption(choice).toStdString());
                FileTestDb chosen;
                chosen.dbLoad();
                ASSERT_TRUE(chosen.awaitingLibraryChoice());
                std::map<QString, zuDb::Index> indexes;
                for (const auto& [id, plays] : read) indexes[id] = chosen.recordFromUniqueID(id);
                ASSERT_TRUE(chosen.chooseLibrary(choice));
                EXPECT_TRUE(chosen.libraryLoadedWhole());
                std::map<QString, QString> want;
                if (choice != ShortLibraryChoice::TakeBackup) want = read;
                const std::set<QString>& added =
                    choice == ShortLibraryChoice::TakeBackup        ? backupIDs
                    : choice == ShortLibraryChoice::MergeWithBackup ? backupOnly
                                                                    : std::set<QString>{};
                for (const QString& id : added) want[id] = QStringLiteral("1");
                EXPECT_EQ(playsByID(chosen), want);
                // A record that stays keeps its index: the queue and the decks still name it.
                for (const auto& [id, index] : indexes) {
                    if (want.count(id)) {
                        EXPECT_EQ(chosen.recordFromUniqueID(id), index) << id.toStdString();
                    }
                }

                chosen.saveDatabase();
                EXPECT_TRUE(chosen.lastSaveSucceeded());
                EXPECT_EQ(folder.read(QStringLiteral("Kelvara Backup")),
                          before.count(QStringLiteral("Kelvara Backup"))
                              ? before.at(QStringLiteral("Kelvara Backup"))
                              : QByteArray());
                FileTestDb next;
                next.dbLoad();
                EXPECT_FALSE(next.awaitingLibraryChoice());
                EXPECT_EQ(playsByID(next), want);
                // The damaged file again for the next answer, its kept copy not made twice.
                folder.write(QStringLiteral("Kelvara Database"), damaged);
            }
            EXPECT_EQ(keptFiles(folder).size(), 1);
            EXPECT_EQ(ui.alerts.size(), 1 + offered.size());
        }
    }
}

// A playlist entry found by its file while the choice waits makes a record of its own, under
// an ID of its own when the file carries none: merged with the backup, that record takes the
// backup's fields and ID (so the queue's rows held by that ID find it), in its own place.
TEST(DamagedDatabaseTest, ARecordMadeSinceTheLoadTakesTheBackupsRecordInAMerge) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    saveStationLibrary(folder, 11);
    const QByteArray whole = folder.read(QStringLiteral("Kelvara Database"));
    folder.write(QStringLiteral("Kelvara Database"), whole.left(whole.size() / 2));
    FileTestDb db;
    db.dbLoad();
    ASSERT_TRUE(db.awaitingLibraryChoice());
    ASSERT_EQ(db.recordFromUniqueID(idOf(11)), -1);
    const QString path = QStringLiteral("Macintosh HD:Music:track 11.mp3");
    const zuDb::Index made = db.newRecord();
    db.filepath(made, 0, path);
    db.UniqueID(made, 0, QStringLiteral("MADE-SINCE"));
    db.rec(made).song[1] = QStringLiteral("Imported again");

    ASSERT_TRUE(db.chooseLibrary(ShortLibraryChoice::MergeWithBackup));
    EXPECT_EQ(db.recordFromUniqueID(idOf(11)), made);
    EXPECT_EQ(db.FindRecordByPath(path), made);
    EXPECT_EQ(db.rec(made).song[1], QStringLiteral("v1-11 \u00E9"));
    EXPECT_EQ(db.rec(made).song[14], QStringLiteral("1"));
    EXPECT_EQ(playsByID(db).size(), 11u);
}

}  // namespace
