// The rotation files byte for byte, their round trip, the category look-up and sortCatList.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RotationTestSupport.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_state.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A library of three records and, after the star in slot 1, Pop in slot 2 and Rock in slot 3. The
// library path is global state, so TearDown clears it for the tests that follow.
class RotationStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        encodedecode::setLibpath(dir.path());
        db.setCategories({"Pop", "Rock"});
        db.add(QStringLiteral("A"), QStringLiteral("Pop"));
        db.add(QStringLiteral("B"), QStringLiteral("Rock"));
        db.add(QStringLiteral("C"), QStringLiteral("Pop"));
        // Pointer 1, then records 3 and 1, the two Pop tracks. The descending order shows whether
        // the files keep the order of the column.
        db.setColumn(2, 1, {3, 1});
        db.rotationCount(2, 0, 5);
        db.rotationCount(2, 1, 3);
        db.reshuffleMode(1, QStringLiteral("Every 1 Rotation"));
        db.reshuffleMode(2, QStringLiteral("Never"));
        db.reshuffleMode(3, QStringLiteral("Every 3 Rotations"));
        db.reshuffleStamp(3, QStringLiteral("2026-01-02 03:04:05"));
    }
    void TearDown() override { encodedecode::setLibpath(QString()); }
    QString file(const char* name) { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    RotationTestDb db;
};

TEST_F(RotationStoreTest, WritesBothFilesByteForByte) {
    ASSERT_TRUE(db.saveShoeboxRotationCache());
    for (const char* name : {"Kelvara Rotation Cache", "Kelvara Scheduler Prefs"}) {
        EXPECT_EQ(readAll(file(name)), readAll(QStringLiteral(KELVARA_FIXTURES_DIR "/rotation/") +
                                               QString::fromLatin1(name)))
            << name;
    }
}

TEST_F(RotationStoreTest, RoundTripCarriesRecordsByTitlePosition) {
    ASSERT_TRUE(db.saveShoeboxRotationCache());
    RotationTestDb loaded;
    loaded.refreshStandIn = [] {};
    loaded.setCategories({"Pop", "Rock"});
    // Records land at other indexes after the load: file ordinal n -> record n + 10.
    loaded.loadRotationFiles({{1, 11}, {2, 12}, {3, 13}});
    EXPECT_EQ(loaded.pointer(2), 1);
    // Titles rise with the record numbers, so records 1 to 3 are also ordinals 1 to 3 in the
    // files, and the saved column 3, 1 comes back as 13, 11.
    EXPECT_EQ(loaded.column(2), (std::vector<std::int64_t>{13, 11}));
    EXPECT_EQ(loaded.pointer(3), 0);
    EXPECT_EQ(loaded.rotationCount(2, 0), 5);
    EXPECT_EQ(loaded.rotationCount(2, 1), 3);
    EXPECT_EQ(loaded.reshuffleMode(2), QStringLiteral("Never"));
    EXPECT_EQ(loaded.reshuffleStamp(3), QStringLiteral("2026-01-02 03:04:05"));
}

// A file that cannot be written (a folder stands in its place) is reported and makes the
// writer return false; the other file is still written.
TEST_F(RotationStoreTest, FileThatCannotBeWrittenIsReported) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Kelvara Rotation Cache", "Kelvara Scheduler Prefs"},
        {"Kelvara Scheduler Prefs", "Kelvara Rotation Cache"},
    };
    for (const auto& [blocked, other] : cases) {
        SCOPED_TRACE(blocked);
        UiServicesDouble ui;
        // Both files go first: a folder cannot be made over an existing file, and finding the
        // other file afterwards then proves that this save wrote it.
        QFile::remove(file(other));
        QFile::remove(file(blocked));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(blocked)));
        EXPECT_FALSE(db.saveShoeboxRotationCache());
        letReporterRun();
        // Holds when the failure shows up in either list; it fails only if both are without it.
        EXPECT_FALSE(
            ui.reportLines.filter(QStringLiteral("zuDb.saveShoeboxRotationCache")).isEmpty() &&
            ui.calls.filter(QStringLiteral("ErrorReport")).isEmpty());
        EXPECT_TRUE(QFileInfo(file(other)).isFile());
        // The folder must go before the next round, in which this name has to be writable.
        ASSERT_TRUE(QDir(dir.path()).rmdir(QString::fromLatin1(blocked)));
    }
}

// With no library path there is nothing to save, and that counts as success. The check still looks
// in the temporary folder, since file() does not use the library path.
TEST_F(RotationStoreTest, NoLibraryFolderWritesNothing) {
    encodedecode::setLibpath(QString());
    EXPECT_TRUE(db.saveShoeboxRotationCache());
    EXPECT_FALSE(QFile::exists(file("Kelvara Rotation Cache")));
}

// The star sits in slot 1, so 0 is free to mean that no category has the name.
TEST_F(RotationStoreTest, CategoryLookupIgnoresCaseAndFindsStar) {
    EXPECT_EQ(db.shoeboxGetCategoryRecord(QStringLiteral("*")), 1);
    EXPECT_EQ(db.shoeboxGetCategoryRecord(QStringLiteral("rOCK")), 3);
    EXPECT_EQ(db.shoeboxGetCategoryRecord(QStringLiteral("Jazz")), 0);
}

// Rock in slot 2 and rock in slot 4 are one name when case is ignored. The later one survives and
// moves to slot 3, after Club, taking its count of 7 and its column along; the count of 5 that
// SetUp gave slot 2 must not show up.
TEST_F(RotationStoreTest, SortCatListKeepsLaterDuplicateWithItsData) {
    db.setCategories({"Rock", "Club", "rock"});
    db.setColumn(2, 0, {});
    db.setColumn(4, 1, {2});
    db.rotationCount(4, 0, 7);
    db.sortCatList();
    ASSERT_EQ(db.catListCount(), 3);
    EXPECT_EQ(db.catList(2), QStringLiteral("Club"));
    EXPECT_EQ(db.catList(3), QStringLiteral("rock"));
    EXPECT_EQ(db.rotationCount(3, 0), 7);
    EXPECT_EQ(db.column(3), (std::vector<std::int64_t>{2}));
}

// The count includes the star, so one real name leaves 2 and none leaves 1.
TEST_F(RotationStoreTest, SortCatListDropsEmptyNames) {
    db.setCategories({"", "Pop"});
    db.sortCatList();
    EXPECT_EQ(db.catListCount(), 2);
    EXPECT_EQ(db.catList(2), QStringLiteral("Pop"));
    db.setCategories({""});
    db.sortCatList();
    EXPECT_EQ(db.catListCount(), 1);
}

}  // namespace
