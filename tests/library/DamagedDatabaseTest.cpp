// A library database file that does not look whole (its first bytes overwritten, cut off
// mid-record, random bytes, zeros) is kept as it was under a dated name before anything is
// saved, the operator is told, and no later save replaces "Kelvara Backup", the last whole
// library. A database that is not a regular file is refused without blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <functional>
#include <random>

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

}  // namespace
