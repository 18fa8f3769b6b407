// The file renamer: the names it makes from titles and artists, and runs over real files in
// a temporary folder: a rename differing only in letter case, a name taken by another file,
// the cue sheet following its media file, a rename that fails leaving everything as it
// was, and the window's keys, which never start a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/encodedecode_paths.h"
#include "library/ZuListRows.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/libtools/FileRenameRules.h"
#include "tools/libtools/FileRenameRun.h"
#include "tools/libtools/FileRenamer.h"
#include "tools/libtools/SafeRename.h"

namespace {

using filerenamer::baseName;
using filerenamer::candidate;

TEST(FileRenameRules, NamesFromTitleAndArtist) {
    struct Case {
        QString title, artist;
        std::int64_t format;
        int j;
        QString current, expected;
    };
    const QString longTitle(300, u'x');
    const Case cases[] = {
        {"Live: Side 1/2", "The Band", 1, 0, "x.mp3", "Live- Side 1:2 - The Band.mp3"},
        {"Song", "Singer", 2, 0, "x.mp3", "Singer - Song.mp3"},
        {"Song", "Singer", 0, 0, "x.flac", "Song.flac"},
        {"Song", "", 2, 0, "x.mp3", "Song.mp3"},  // no artist: the title alone
        {"Song", "Singer", 1, 3, "x.mp3", "Song - Singer3.mp3"},
        {"Song", "Singer", 1, 0, "track.au", "Song - Singer"},  // two letters: not carried
        {"Song", "Singer", 1, 0, "track", "Song - Singer"},
        {"Song.mp3", "", 1, 0, "a.mp3", "Song.mp3"},  // no second extension
        {"Song.mp3", "", 1, 2, "a.mp3", "Song.mp32"},
        {QString("A") + QChar(0) + "B", "", 1, 0, "a.mp3", "AB.mp3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(candidate(baseName(c.title, c.artist, c.format), c.j, c.current), c.expected)
            << c.title.toStdString() << " " << c.j;
    // Long names fit in 255 bytes of UTF-8 with the extension kept, cut at a character.
    const QString wide = candidate(baseName(QString(200, QChar(0x00E9)), "", 1), 0, "a.mp3");
    EXPECT_LE(wide.toUtf8().size(), 255);
    EXPECT_TRUE(wide.endsWith(".mp3"));
    EXPECT_EQ(candidate(baseName(longTitle, "", 1), 0, "a.mp3").size(), 254);
    // An empty title and artist would only hide the file.
    EXPECT_FALSE(
        filerenamer::freeName(baseName("", "", 1), "a.mp3", [](const QString&) { return false; }));
}

TEST(FileRenameRules, FreeNameComparesExactly) {
    const QStringList taken = {"Song - Singer.mp3", "Song - Singer1.mp3"};
    const auto exists = [&](const QString& n) { return taken.contains(n); };
    // Another file holds the name, also one differing only in case from the current name.
    EXPECT_EQ(filerenamer::freeName("Song - Singer", "a.mp3", exists), "Song - Singer2.mp3");
    EXPECT_EQ(filerenamer::freeName("Song - Singer", "song - singer.mp3", exists),
              "Song - Singer2.mp3");
    // The file's own name is free for it.
    EXPECT_EQ(filerenamer::freeName("Song - Singer", "Song - Singer.mp3", exists),
              "Song - Singer.mp3");
    EXPECT_FALSE(filerenamer::freeName("Song", "a.mp3", [](const QString&) { return true; }));
}

class RenameRun : public ::testing::Test {
  protected:
    QString file(const QString& name, const QByteArray& data = "audio") {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return dir.filePath(name);
    }
    zuDb::Index track(const QString& fileName, const QString& title, const QString& artist) {
        const zuDb::Index r = db.newRecord();
        db.title(r, 0, title);
        db.artist(r, 0, artist);
        db.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(dir.filePath(fileName))));
        rows.resizeRows(++rows.listCount);
        rows.listRecords[static_cast<std::size_t>(rows.listCount)] = r;
        return r;
    }
    QByteArray read(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList names() { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    filerenamer::RunResult run() { return filerenamer::renameRows(db, rows, hooks); }

    QTemporaryDir dir;
    zuDb db;
    ZuListRows rows;
    filerenamer::RunHooks hooks;
};

TEST_F(RenameRun, CaseOnlyRenameAndTakenNamesKeepEveryFile) {
    file("song - singer.mp3", "mine");
    file("Other - One.mp3", "theirs");
    file("b.mp3", "second");
    const zuDb::Index mine = track("song - singer.mp3", "Song", "Singer");
    const zuDb::Index second = track("b.mp3", "Other", "One");
    const filerenamer::RunResult result = run();
    EXPECT_TRUE(result.messages.isEmpty()) << result.messages.join('|').toStdString();
    EXPECT_EQ(names(), QStringList({"Other - One.mp3", "Other - One1.mp3", "Song - Singer.mp3"}));
    EXPECT_EQ(read("Song - Singer.mp3"), "mine");
    EXPECT_EQ(read("Other - One.mp3"), "theirs");  // never replaced
    EXPECT_EQ(read("Other - One1.mp3"), "second");
    // The records follow their files under the exact names they got.
    for (const auto& [record, name] : {std::pair{mine, QString("Song - Singer.mp3")},
                                       std::pair{second, QString("Other - One1.mp3")}}) {
        EXPECT_EQ(db.filepath(record, 0), encodedecode::ClassicPath(QFileInfo(dir.filePath(name))));
        EXPECT_EQ(db.getSongFile(record, 0, false).fileName(), name);
    }
}

TEST_F(RenameRun, CueSheetsFollowTheirMediaFile) {
    file("a.mp3");
    file("a.cue", "sheet a");
    file("b.flac");
    file("b.flac.cue", "sheet b");
    track("a.mp3", "New", "Band");
    track("b.flac", "Next", "Band");
    EXPECT_TRUE(run().messages.isEmpty());
    EXPECT_EQ(names(), QStringList({"New - Band.cue", "New - Band.mp3", "Next - Band.flac",
                                    "Next - Band.flac.cue"}));
    EXPECT_EQ(read("New - Band.cue"), "sheet a");
}

TEST_F(RenameRun, AFailedRenameLeavesMediaCueAndRecordAsTheyWereAndStops) {
    file("a.mp3", "audio a");
    file("a.cue", "sheet a");
    file("New - Band.cue", "another track's sheet");  // the cue sheet's new name is taken
    file("c.mp3", "audio c");
    const zuDb::Index first = track("a.mp3", "New", "Band");
    track("c.mp3", "Later", "Band");
    const QString before = db.filepath(first, 0);
    const filerenamer::RunResult result = run();
    EXPECT_TRUE(result.stopped);
    ASSERT_EQ(result.messages.size(), 1);
    EXPECT_EQ(result.messages[0],
              "Could not rename file: New / Band (\u201Ca.cue\u201D: File exists)");
    EXPECT_EQ(names(), QStringList({"New - Band.cue", "a.cue", "a.mp3", "c.mp3"}));
    EXPECT_EQ(read("New - Band.cue"), "another track's sheet");
    EXPECT_EQ(db.filepath(first, 0), before);
}

TEST_F(RenameRun, SkipsAndReportsWithoutRenaming) {
    file("n.mp3");
    file("pkg.movpkg");
    const zuDb::Index native = track("n.mp3", "Native", "Band");
    db.segueTime(native, 0, "native");
    track("pkg.movpkg", "Package", "Band");
    track("gone.mp3", "Gone", "Band");  // no file
    file("e.mp3");
    track("e.mp3", "", "");  // no usable name
    const filerenamer::RunResult result = run();
    EXPECT_EQ(result.messages, QStringList({"Error finding unique name for: "}));
    EXPECT_EQ(names(), QStringList({"e.mp3", "n.mp3", "pkg.movpkg"}));
    // The Option key renames the native-end track's file too.
    hooks.optionKey = true;
    run();
    EXPECT_TRUE(names().contains("Native - Band.mp3"));
}

TEST_F(RenameRun, CancelStopsBeforeTheNextRow) {
    file("a.mp3");
    track("a.mp3", "New", "Band");
    hooks.cancelPressed = [] { return true; };
    EXPECT_TRUE(run().cancelled);
    EXPECT_EQ(names(), QStringList({"a.mp3"}));
}

TEST(SafeRename, NeverReplacesAnExistingFile) {
    QTemporaryDir dir;
    for (const char* name : {"a", "b"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    QString error;
    EXPECT_FALSE(saferename::renameNoReplace(dir.filePath("a"), dir.filePath("b"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath("a")));
    EXPECT_TRUE(saferename::renameNoReplace(dir.filePath("a"), dir.filePath("A")));
    EXPECT_FALSE(saferename::renameNoReplace(dir.filePath("missing"), dir.filePath("c")));
}

// Escape and Return both close the window and rename nothing; the Rename button runs.
TEST_F(RenameRun, TheWindowsKeysCloseItWithoutRenaming) {
    struct Host final : LibraryToolsHostDefaults {
        ZuListRows* leftList() override { return rows; }
        ZuListRows* rows = nullptr;
    } host;
    host.rows = &rows;
    ScopedSeam<LibraryToolsHost> installed(&host);
    file("a.mp3");
    auto owned = std::make_unique<zuDb>();
    zuDb& library = *owned;
    const zuDb::Index r = library.newRecord();
    library.title(r, 0, QStringLiteral("Song"));
    library.filepath(r, 0, encodedecode::ClassicPath(QFileInfo(dir.filePath("a.mp3"))));
    rows.resizeRows(++rows.listCount);
    rows.listRecords[static_cast<std::size_t>(rows.listCount)] = r;
    zuDbMod::setZuData(std::move(owned));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        FileRenamer& window = FileRenamer::instance();
        QTimer::singleShot(0, &window, [&window, key] { QTest::keyClick(&window, key); });
        // A key not taken would leave the window open: it is closed after a while, so that
        // the test fails instead of waiting.
        QTimer::singleShot(10000, &window, [&window] { window.reject(); });
        window.dialog();
        EXPECT_EQ(names(), QStringList{"a.mp3"}) << key;
    }
    FileRenamer& window = FileRenamer::instance();
    QTimer::singleShot(0, &window, [&window] { window.rename()->click(); });
    window.dialog();
    EXPECT_EQ(names(), QStringList{"Song.mp3"});
    zuDbMod::setZuData(nullptr);
}

}  // namespace
