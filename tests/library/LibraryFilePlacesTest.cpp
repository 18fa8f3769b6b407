// Where the library's files are written: a database kept elsewhere through a link is saved at
// the link's target (its backup beside it) and the link stays; a link to nothing or to
// something else is refused before anything is read or written; the companion files never
// write through a link left under their names; what a save cut short left is removed at
// the next load; and every file is made rw-r--r-- whatever the umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "DatabaseTestSupport.h"
#include "core/UiServicesDouble.h"

namespace {

const QString kDatabase = QStringLiteral("Kelvara Database");
const QString kBackup = QStringLiteral("Kelvara Backup");

// Clears the process-wide umask for as long as it lives. Under a umask of 022 a file created with
// 0666 would end up 0644 by luck; with 0 the mode seen on disk is the one the library gave it.
class OpenUmask {
  public:
    OpenUmask() : kept_(::umask(0)) {}
    // Runs also when an ASSERT leaves the test early, so later tests in the process get their
    // umask back.
    ~OpenUmask() { ::umask(kept_); }

  private:
    mode_t kept_;
};

// Permission bits of the entry itself: lstat does not follow a link, and the mask drops the file
// type bits. A path that cannot be read gives 0, so a missing file fails a comparison with 0644.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The placeholder keeps a file that cannot be opened apart from an empty one, which reads as no
// bytes at all.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Opening follows a link, so a write to a linked name lands in its target. The ASSERT leaves only
// this helper: the test is marked failed, but its caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A library of one record titled `title`, saved into the current data folder.
QByteArray savedLibrary(const QString& title) {
    FileTestDb db;
    db.rec(db.newRecord()).song[1] = title;
    db.saveDatabase();
    EXPECT_TRUE(db.lastSaveSucceeded());
    return readFile(QDir(encodedecode::libpath()).filePath(kDatabase));
}

// Each test gets two fresh directories, the data folder and one outside it for link targets, and a
// UI double whose alerts tell why a load or save was refused.
class LibraryFilePlacesTest : public ::testing::Test {
  protected:
    QString elsewhere(const QString& name) const { return QDir(other.path()).filePath(name); }
    DataFolder folder;
    QTemporaryDir other;  // another disk
    UiServicesDouble ui;
};

TEST_F(LibraryFilePlacesTest, ALinkedDatabaseIsSavedAtItsTargetAndTheLinkStays) {
    const QByteArray first = savedLibrary(QStringLiteral("first"));
    ASSERT_TRUE(QFile::rename(folder.file(kDatabase), elsewhere(kDatabase)));
    // Passes whether or not the first save left a backup; either way none is here now, so a backup
    // found later comes from the second save.
    ASSERT_TRUE(QFile::remove(folder.file(kBackup)) || !QFileInfo::exists(folder.file(kBackup)));
    ASSERT_TRUE(QFile::link(elsewhere(kDatabase), folder.file(kDatabase)));

    FileTestDb db;
    db.dbLoad();
    ASSERT_TRUE(db.libraryLoadedWhole()) << ui.alerts.join(u'|').toStdString();
    ASSERT_EQ(db.recordCount(), 1);
    db.rec(1).song[1] = QStringLiteral("second");
    db.saveDatabase();
    ASSERT_TRUE(db.lastSaveSucceeded()) << ui.alerts.join(u'|').toStdString();

    EXPECT_TRUE(QFileInfo(folder.file(kDatabase)).isSymLink());
    EXPECT_EQ(QFileInfo(folder.file(kDatabase)).symLinkTarget(), elsewhere(kDatabase));
    EXPECT_TRUE(readFile(elsewhere(kDatabase)).contains("01] second\n"));
    // The backup holds the bytes from before the second save, and lies beside the target instead
    // of beside the link.
    EXPECT_EQ(readFile(elsewhere(kBackup)), first);
    // exists() follows links and is false for a dangling one, so the link itself is asked about
    // too.
    EXPECT_FALSE(QFileInfo::exists(folder.file(kBackup)) ||
                 QFileInfo(folder.file(kBackup)).isSymLink());
    // The save's temporary file must be gone from both folders, wherever it was written.
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("_temp"))));
    EXPECT_FALSE(QFileInfo::exists(elsewhere(QStringLiteral("_temp"))));
}

TEST_F(LibraryFilePlacesTest, ALinkToNothingOrToAnotherFileIsRefusedAndNothingIsMadeThere) {
    const struct {
        const char* name;
        QByteArray content;  // empty name: no file at the target
        const char* because;
    } cases[] = {
        {"", {}, "cannot be reached"},
        {"notes.txt", "my own notes\n", "is not a library database file"},
        {"empty", {}, "is not a library database file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.because);
        // The folder "unmounted" is never made, so the first case's link leads nowhere, as with a
        // disk that is not there.
        const QString target = elsewhere(*c.name ? QString::fromLatin1(c.name)
                                                 : QStringLiteral("unmounted/Kelvara Database"));
        if (*c.name) writeFile(target, c.content);
        // Removes the link of the case before, not its target; in the first round there is nothing
        // to remove and the result does not matter.
        QFile::remove(folder.file(kDatabase));
        ASSERT_TRUE(QFile::link(target, folder.file(kDatabase)));
        // The first alert is checked below, so alerts of earlier cases must not remain.
        ui.alerts.clear();

        FileTestDb db;
        db.dbLoad();
        EXPECT_FALSE(db.libraryLoadedWhole());
        ASSERT_FALSE(ui.alerts.isEmpty());
        EXPECT_TRUE(ui.alerts[0].contains(QLatin1String(c.because))) << ui.alerts[0].toStdString();

        // After a refused load the library in memory is not the one on disk. Even with a new
        // record in it, the save must fail instead of replacing the target.
        db.rec(db.newRecord()).song[1] = QStringLiteral("not saved");
        db.saveDatabase();
        EXPECT_FALSE(db.lastSaveSucceeded());
        // The target exists exactly when the test made it: nothing may be created behind the
        // dangling link.
        EXPECT_EQ(QFileInfo(target).exists(), *c.name != '\0');
        if (*c.name) {
            EXPECT_EQ(readFile(target), c.content);
        }
        EXPECT_TRUE(QFileInfo(folder.file(kDatabase)).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(elsewhere(kBackup)));
    }
}

TEST_F(LibraryFilePlacesTest, CompanionFilesReplaceALinkUnderTheirNameAndNeverWriteItsTarget) {
    const QString names[] = {
        QStringLiteral("Kelvara Rotation Cache"), QStringLiteral("Kelvara Scheduler Prefs"),
        QStringLiteral("Kelvara Categories"), QStringLiteral("Kelvara Category Colors")};
    for (const QString& name : names) {
        writeFile(elsewhere(name), "someone else's\n");
        ASSERT_TRUE(QFile::link(elsewhere(name), folder.file(name)));
    }
    FileTestDb db;
    db.setCategory(1, QStringLiteral("Rock"), 0);
    db.rec(db.newRecord()).song[1] = QStringLiteral("saved");
    // Marks the library changed beforehand, so that finding the flag cleared after the save says
    // something.
    db.libraryChanged(true);
    db.saveDatabase();
    ASSERT_TRUE(db.lastSaveSucceeded());
    EXPECT_FALSE(db.libraryChanged()) << "every companion file was written";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readFile(elsewhere(name)), "someone else's\n");
        // The name now holds a regular file of its own: the link was replaced, and what it pointed
        // to still has its old content.
        EXPECT_FALSE(QFileInfo(folder.file(name)).isSymLink());
        EXPECT_TRUE(QFileInfo(folder.file(name)).isFile());
    }
    EXPECT_TRUE(readFile(folder.file(QStringLiteral("Kelvara Categories"))).startsWith("Rock\n"));
}

TEST_F(LibraryFilePlacesTest, TheLoadRemovesWhatASaveCutShortLeftAndNothingElse) {
    const QByteArray library = savedLibrary(QStringLiteral("whole"));
    // Cut just before the first record's first field: still recognisable as a library, but without
    // a record.
    const QByteArray partial = library.left(library.indexOf("01]"));  // the header only
    writeFile(folder.file(QStringLiteral("_temp")), partial);
    // A hard link, so the backup's new name and the database share one file. The load may drop
    // this name only; the database's bytes are compared further down.
    ASSERT_EQ(::link(QFile::encodeName(folder.file(kDatabase)).constData(),
                     QFile::encodeName(folder.file(kBackup + QStringLiteral(".new"))).constData()),
              0);
    writeFile(folder.file(QStringLiteral(".Kelvara Rotation Cache.kelvara-0a1b2c")), "half");
    // Not the program's own: a file of another kind under a save's name, a link, a look-alike.
    writeFile(elsewhere(QStringLiteral("victim")), "keep me");
    ASSERT_TRUE(QFile::link(elsewhere(QStringLiteral("victim")),
                            folder.file(QStringLiteral(".Kelvara Categories.kelvara-zzzzzz"))));
    // Resembles a leftover, but the part before the suffix is no file name of the library's.
    writeFile(folder.file(QStringLiteral(".hidden.kelvara-tmp")), "mine");

    FileTestDb db;
    db.dbLoad();
    ASSERT_TRUE(db.libraryLoadedWhole());
    EXPECT_EQ(db.recordCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("_temp"))));
    EXPECT_FALSE(QFileInfo::exists(folder.file(kBackup + QStringLiteral(".new"))));
    EXPECT_FALSE(
        QFileInfo::exists(folder.file(QStringLiteral(".Kelvara Rotation Cache.kelvara-0a1b2c"))));
    EXPECT_TRUE(
        QFileInfo(folder.file(QStringLiteral(".Kelvara Categories.kelvara-zzzzzz"))).isSymLink());
    EXPECT_EQ(readFile(elsewhere(QStringLiteral("victim"))), "keep me");
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral(".hidden.kelvara-tmp"))));
    EXPECT_EQ(readFile(folder.file(kDatabase)), library);

    // A "_temp" that holds no library is someone's file, not a save's.
    writeFile(folder.file(QStringLiteral("_temp")), "a note of the operator's\n");
    // A fresh load over the same folder, so what decides is the content of "_temp" and not its
    // name.
    FileTestDb again;
    again.dbLoad();
    EXPECT_EQ(readFile(folder.file(QStringLiteral("_temp"))), "a note of the operator's\n");
}

TEST_F(LibraryFilePlacesTest, TheLibrarysFilesAreMadeRwRRWhateverTheUmask) {
    // Stays in force to the end of the test, over the first load and both saves.
    const OpenUmask open;
    {
        FileTestDb db;
        db.dbLoad();  // no database yet: the first, empty one is made
    }
    EXPECT_EQ(modeOf(folder.file(kDatabase)), 0644u);
    FileTestDb db;
    db.setCategory(1, QStringLiteral("Rock"), 0);
    db.rec(db.newRecord()).song[1] = QStringLiteral("one");
    db.saveDatabase();
    db.saveDatabase();  // the first save's file becomes the backup
    ASSERT_TRUE(db.lastSaveSucceeded());
    for (const char* name :
         {"Kelvara Database", "Kelvara Backup", "Kelvara Categories", "Kelvara Category Colors",
          "Kelvara Rotation Cache", "Kelvara Scheduler Prefs"})
        EXPECT_EQ(modeOf(folder.file(QString::fromLatin1(name))), 0644u) << name;
}

}  // namespace
