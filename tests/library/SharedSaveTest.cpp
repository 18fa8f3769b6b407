// Two stations saving one shared library file: the save lock that names its holder, and
// the save that loads the other station's newer file instead of writing over it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QFile>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/SettingsIds.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_settings.h"
#include "library/DatabaseFormat.h"
#include "library/SharedSaveLock.h"

namespace {

using libraryfile::SharedSaveLock;

void markVersionCurrent() {
    encodedecode::resWrite(dbformat::programVersion3(), SettingsIds::LibraryVersion, QFileInfo(),
                           true);
    encodedecode::resWrite(QStringLiteral("99.0.0.0.0"), SettingsIds::LibraryVersionStage,
                           QFileInfo(), true);
}

QStringList titles(FileTestDb& db) {
    QStringList out;
    for (zuDb::Index i = 1; i <= db.recordCount(); ++i) out << db.rec(i).song[1];
    out.sort();
    return out;
}

void addTrack(FileTestDb& db, const QString& title) {
    const auto i = db.newRecord();
    db.rec(i).song[1] = title;
    db.filepath(i, 0, QStringLiteral("Macintosh HD:Music:") + title + QStringLiteral(".mp3"));
    db.libraryChanged(true);
}

TEST(SharedSaveLock, TheLockNamesItsHolderAndAStaleOneIsTakenOver) {
    DataFolder folder;
    const int fd = ::open(QFile::encodeName(folder.dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    const QString lockFile = folder.file(QString::fromLatin1(SharedSaveLock::kName));
    {
        SharedSaveLock first(fd, QStringLiteral("Studio A"));
        ASSERT_TRUE(first.held());
        EXPECT_TRUE(folder.read(QString::fromLatin1(SharedSaveLock::kName)).startsWith("Studio A"));
        SharedSaveLock second(fd, QStringLiteral("Studio B"));
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.otherHolder().startsWith(QStringLiteral("Studio A")));
    }
    EXPECT_FALSE(QFile::exists(lockFile)) << "the holder removes its lock";

    // A lock left by a save that never finished.
    folder.write(QString::fromLatin1(SharedSaveLock::kName), "Studio C (process 1)\n");
    const time_t old = time(nullptr) - SharedSaveLock::kStaleSeconds - 60;
    const struct utimbuf times { old, old };
    ASSERT_EQ(::utime(QFile::encodeName(lockFile).constData(), &times), 0);
    {
        SharedSaveLock taken(fd, QStringLiteral("Studio A"));
        EXPECT_TRUE(taken.held());
    }
    ::close(fd);
}

TEST(SharedSaveTest, AStationSavingAfterAnotherLoadsItsSaveInsteadOfWritingOverIt) {
    DataFolder folder;
    UiServicesDouble ui;
    markVersionCurrent();
    FileTestDb first;
    addTrack(first, QStringLiteral("Shared"));
    first.saveDatabase();

    // Both stations hold the library; A adds a track and saves it first.
    FileTestDb a, b;
    a.dbLoad();
    b.dbLoad();
    addTrack(a, QStringLiteral("From A"));
    a.saveDatabase();
    ASSERT_TRUE(a.lastSaveSucceeded());
    addTrack(b, QStringLiteral("From B"));
    ui.alerts.clear();
    b.saveDatabase();
    EXPECT_EQ(titles(b), QStringList({QStringLiteral("From A"), QStringLiteral("Shared")}))
        << "B took A's save";
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("Another station saved")));
    FileTestDb check;
    check.dbLoad();
    EXPECT_EQ(titles(check), titles(b)) << "A's save stayed in the file";

    // B's next save writes, with both stations' tracks.
    addTrack(b, QStringLiteral("From B"));
    b.saveDatabase();
    FileTestDb after;
    after.dbLoad();
    EXPECT_EQ(titles(after), QStringList({QStringLiteral("From A"), QStringLiteral("From B"),
                                          QStringLiteral("Shared")}));

    // While another station holds the lock, nothing is written.
    const QByteArray before = folder.read(QStringLiteral("Kelvara Database"));
    folder.write(QString::fromLatin1(SharedSaveLock::kName), "Studio C (process 7)\n");
    addTrack(b, QStringLiteral("Held back"));
    ui.alerts.clear();
    b.saveDatabase();
    EXPECT_FALSE(b.lastSaveSucceeded());
    EXPECT_EQ(folder.read(QStringLiteral("Kelvara Database")), before);
    ASSERT_EQ(ui.alerts.size(), 1);
    EXPECT_TRUE(ui.alerts[0].contains(QStringLiteral("Studio C")));
}

}  // namespace
