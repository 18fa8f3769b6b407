// The least of the import that drops need: which files a dropped folder brings (hidden
// names, clutter and skipped extensions left out, links never followed, so a link loop ends),
// the operator's skipped extensions, and the record made from a media file: new once, the
// same record for the same file again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>

#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "drops/DropsTestMedia.h"
#include "import/FileImport.h"
#include "library/LibrarySearchTestDb.h"

namespace {

QStringList names(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths) out << QFileInfo(p).fileName();
    out.sort();
    return out;
}

const QStringList kDefaultList = {"jpg", "gif", "png", "tif", "bmp", "m4r"};

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

TEST(DropsCountFiles, AFolderBringsItsFilesButNotItsClutterOrLinks) {
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath("Album/Disc 2"));
    touch(root + "/Album/01 Song.mp3");
    touch(root + "/Album/Disc 2/02 Song.FLAC");
    touch(root + "/Album/cover.jpg");  // the operator's default list
    touch(root + "/Album/notes.txt");  // never media
    touch(root + "/Album/.hidden.mp3");
    touch(root + "/Album/Desktop DB");
    // A link back up would walk for ever if followed; a link to a file is not imported.
    ASSERT_TRUE(QFile::link(root + "/Album", root + "/Album/Disc 2/loop"));
    ASSERT_TRUE(QFile::link(root + "/Album/01 Song.mp3", root + "/Album/alias.mp3"));

    const std::atomic<bool> cancel{false};
    EXPECT_EQ(names(fileimport::countFiles(root + "/Album", kDefaultList, cancel)),
              (QStringList{"01 Song.mp3", "02 Song.FLAC"}));
    // A file dropped on its own is the only file it brings; a missing one brings none.
    EXPECT_EQ(names(fileimport::countFiles(root + "/Album/01 Song.mp3", kDefaultList, cancel)),
              QStringList{"01 Song.mp3"});
    EXPECT_TRUE(fileimport::countFiles(root + "/gone", kDefaultList, cancel).isEmpty());
}

TEST(DropsCountFiles, ACancelledCountStopsAtOnce) {
    QTemporaryDir dir;
    for (int i = 0; i < 5; ++i) touch(dir.path() + QStringLiteral("/%1.mp3").arg(i));
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(fileimport::countFiles(dir.path(), kDefaultList, cancel).isEmpty());
}

TEST(DropsFilteredExtensions, TheOperatorsListAndTheBuiltInOne) {
    QTemporaryDir dir;
    encodedecode::resetSettingsStoreForTesting();
    ZuPreferences prefs(dir.filePath("prefs.ini"));
    prefs.Init();
    encodedecode::setZuPrefs(&prefs);
    EXPECT_TRUE(fileimport::isFilteredExtension("JPG", false));  // the default list
    EXPECT_FALSE(fileimport::isFilteredExtension("mp3", false));
    EXPECT_FALSE(fileimport::isFilteredExtension("pdf", false));
    EXPECT_TRUE(fileimport::isFilteredExtension("pdf", true));

    encodedecode::resWrite(QStringLiteral(" .mp3, aac"), SettingsIds::ImportFilteredExtensions,
                           QFileInfo(), true);
    EXPECT_TRUE(fileimport::isFilteredExtension("mp3", false));
    EXPECT_TRUE(fileimport::isFilteredExtension("AAC", false));
    EXPECT_FALSE(fileimport::isFilteredExtension("jpg", false));
    EXPECT_FALSE(fileimport::isFilteredExtension("", false));

    encodedecode::resWrite(QStringLiteral("none"), SettingsIds::ImportFilteredExtensions,
                           QFileInfo(), true);
    EXPECT_FALSE(fileimport::isFilteredExtension("jpg", false));
    encodedecode::setZuPrefs(nullptr);
    encodedecode::resetSettingsStoreForTesting();
}

TEST(DropsMakeRecord, AMediaFileBecomesOneRecordWithItsLength) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Artist - Tone.wav";
    ASSERT_TRUE(writeDropsTone(path, 2.0));
    EXPECT_FALSE(fileimport::readTrack(dir.path() + "/gone.wav"));
    const auto facts = fileimport::readTrack(path);
    ASSERT_TRUE(facts);
    EXPECT_NEAR(facts->seconds, 2.0, 0.05);

    TestDb db;
    db.add({.title = "Already here"});
    const fileimport::MadeRecord made = fileimport::makeRecord(db, *facts, "Jingles");
    ASSERT_GT(made.record, 0);
    EXPECT_TRUE(made.isNew);
    EXPECT_EQ(db.filepath(made.record, 0), encodedecode::ClassicPath(QFileInfo(path)));
    EXPECT_FALSE(db.title(made.record, 0).isEmpty());
    EXPECT_EQ(db.segueTime(made.record, 0), "00:02.00");
    EXPECT_EQ(db.categories(made.record, 0), "Jingles");
    EXPECT_FALSE(db.UniqueID(made.record, 0).isEmpty());
    EXPECT_TRUE(db.libraryChanged());

    // The same file again is the record the library holds.
    const fileimport::MadeRecord again = fileimport::makeRecord(db, *facts, QString());
    EXPECT_EQ(again.record, made.record);
    EXPECT_FALSE(again.isNew);
}

TEST(DropsMakeRecord, AnEmptyOrNonMediaFileHasNoFacts) {
    QTemporaryDir dir;
    touch(dir.path() + "/noise.mp3");
    QFile(dir.path() + "/empty.wav").open(QIODevice::WriteOnly);
    EXPECT_FALSE(fileimport::readTrack(dir.path() + "/noise.mp3"));
    EXPECT_FALSE(fileimport::readTrack(dir.path() + "/empty.wav"));
}

}  // namespace
