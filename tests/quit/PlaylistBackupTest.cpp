// The backup file in a data folder of its own: written atomically with its permissions,
// read back into the play queue, the fall-back to another machine's backup, the shared
// folder check, the reload around a library reload, and the saves that must not happen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "platform/Seam.h"
#include "platform/files/BackgroundWrites.h"
#include "playlists/backup/PlaylistBackup.h"
#include "support/PrivateMounts.h"

namespace {

using playlistbackup::Index;

// The library: records 1..9 with unique IDs "U<n>" and locations "/music/<n>.mp3".
class BackupTestLibrary final : public PlaylistBackupLibrary {
  public:
    bool loaded = true;
    // Read in part from a damaged file, without the records in `lacks`.
    bool partial = false;
    std::set<Index> lacks;
    bool ready() const override { return loaded && !partial; }
    bool readInPart() const override { return partial; }
    QString uniqueID(Index record) const override { return QStringLiteral("U%1").arg(record); }
    QByteArray fullLine(Index record) const override {
        if (record == 0) return "Name\tLocation\tUniqueID";
        return "Song " + QByteArray::number(record) + "\t/music/" + QByteArray::number(record) +
               ".mp3\tU" + QByteArray::number(record);
    }
    Index resolve(const QString& location, const QString& uniqueID) override {
        static const QRegularExpression number(QStringLiteral("(\\d+)"));
        const QString text = location.isEmpty() ? uniqueID : location;
        const Index record = number.match(text).captured(1).toLongLong();
        return record >= 1 && record <= 9 && !lacks.count(record) ? record : 0;
    }
};

class BackupTestHost final : public PlaylistBackupHost {
  public:
    playlistbackup::Playlist queue;
    bool started = false;
    int restores = 0;
    playlistbackup::Playlist playlist() const override { return queue; }
    bool playlistStarted() const override { return started; }
    void restore(const playlistbackup::Playlist& playlist) override {
        queue = playlist;
        ++restores;
    }
};

class BackupTestReport final : public encodedecode::ErrorReportServiceDefaults {
  public:
    QStringList lines;
    void logLineWithTimeStamp(const QString& text) override { lines << text; }
};

class PlaylistBackupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid());
        QDir(data.path()).mkpath(QStringLiteral("Playlists"));
        savedLibpath = encodedecode::libpath();
        encodedecode::setLibpath(data.path());
        host.queue.rows = {{1, QStringLiteral("category\tRock\r")}, {-1, {}}, {2, {}}, {3, {}}};
        host.queue.cueOffset = 1;
    }
    void TearDown() override { encodedecode::setLibpath(savedLibpath); }

    QString playlists() const { return data.path() + QStringLiteral("/Playlists"); }
    QString own() const { return playlists() + u'/' + PlaylistBackup::defaultName(); }
    // The file's bytes once the writes handed to the writing thread have landed.
    static QByteArray read(const QString& path) {
        platform::waitForBackgroundWrites();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes, time_t modified = 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (modified) {
            const utimbuf times{modified, modified};
            ::utime(QFile::encodeName(path).constData(), &times);
        }
    }

    QTemporaryDir data;
    QString savedLibpath;
    BackupTestLibrary library;
    BackupTestHost host;
    BackupTestReport report;
    ScopedSeam<encodedecode::ErrorReportService> reportSeam{&report};
    PlaylistBackup backup{host, library};
};

TEST_F(PlaylistBackupTest, TheNameIsThisMachinesDigest) {
    const QString name = PlaylistBackup::defaultName();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.Playlist Backup [0-9a-f]{32}$"))
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    EXPECT_EQ(PlaylistBackup::defaultName(), name);
}

TEST_F(PlaylistBackupTest, ASaveReplacesTheFileWholeWithItsPermissionsAndLeavesNoTemporaryFile) {
    write(own(), "old contents that are longer than the new ones ...........................");
    ::chmod(QFile::encodeName(own()).constData(), 0666);
    ASSERT_TRUE(backup.save(QString(), true));
    EXPECT_EQ(read(own()),
              "UniqueID\t\nU1\t\n:meta category%09Rock%0D\n:break\nU2\t\nU3\t\n"
              ":cueoffset 1\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(own()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(encodedecode::MacType(QFileInfo(own())), QStringLiteral("TEXT"));
    EXPECT_EQ(encodedecode::MacCreator(QFileInfo(own())), QStringLiteral("ttxt"));
    EXPECT_EQ(QDir(playlists()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_GT(backup.backupMod(), 0.0);
    EXPECT_TRUE(report.lines.isEmpty());
}

TEST_F(PlaylistBackupTest, AFailedSaveKeepsTheOldFileAndSaysWhyOnce) {
    // A folder where the file should be: it cannot be replaced.
    const QString blocked = playlists() + QStringLiteral("/blocked");
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    EXPECT_FALSE(backup.save(QStringLiteral("blocked"), true));
    EXPECT_FALSE(backup.save(QStringLiteral("blocked"), true));
    ASSERT_EQ(report.lines.size(), 1);
    EXPECT_TRUE(
        report.lines[0].startsWith(QStringLiteral("The playlist backup could not be saved:")));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(backup.backupMod(), 0.0);
}

TEST_F(PlaylistBackupTest, ALoadPutsBackRowsMetaCueNameAndNextPlaylist) {
    host.queue.playlistName = QStringLiteral("Morning");
    host.queue.loadNext = QStringLiteral("Afternoon");
    write(playlists() + QStringLiteral("/Afternoon"), "U5\t\n");
    ASSERT_TRUE(backup.save(QString(), true));
    const playlistbackup::Playlist saved = host.queue;
    host.queue = {};
    ASSERT_TRUE(backup.load(QString()));
    ASSERT_EQ(host.queue.rows.size(), saved.rows.size());
    for (std::size_t i = 0; i < saved.rows.size(); ++i) {
        EXPECT_EQ(host.queue.rows[i].record, saved.rows[i].record) << i;
        EXPECT_EQ(host.queue.rows[i].meta, saved.rows[i].meta) << i;
    }
    EXPECT_EQ(host.queue.cueOffset, 1);
    EXPECT_EQ(host.queue.playlistName, QStringLiteral("Morning"));
    EXPECT_EQ(host.queue.loadNext, QStringLiteral("Afternoon"));

    // The next playlist is gone: nothing is loaded after this one.
    QFile::remove(playlists() + QStringLiteral("/Afternoon"));
    ASSERT_TRUE(backup.load(QString()));
    EXPECT_TRUE(host.queue.loadNext.isEmpty());
}

TEST_F(PlaylistBackupTest, RowsThatNoLongerResolveVanishAndTheCueStaysOnItsRow) {
    // U42 is not in the library; the cue stood below it, on the third row.
    write(own(), "UniqueID\t\nU1\t\nU42\t\nU3\t\nU4\t\n:cueoffset 3\n");
    ASSERT_TRUE(backup.load(QString()));
    ASSERT_EQ(host.queue.rows.size(), 3u);
    EXPECT_EQ(host.queue.cueOffset, 2);
    EXPECT_EQ(host.queue.rows[1].record, 3);
}

TEST_F(PlaylistBackupTest, ShortFilesAndMissingNamesLoadNothing) {
    write(own(), "U1\t\nU");  // 5 bytes
    EXPECT_FALSE(backup.load(QString()));
    EXPECT_EQ(host.restores, 0);
    write(own(), "U1\t\nU2");  // 6 bytes
    EXPECT_TRUE(backup.load(QString()));
    EXPECT_EQ(host.restores, 1);
    // A name of its own that is missing never falls back to another machine's backup.
    write(playlists() + QStringLiteral("/.Playlist Backup 0123"), "UniqueID\t\nU7\t\n");
    EXPECT_FALSE(backup.load(QStringLiteral(".backup1234")));
    EXPECT_EQ(host.restores, 1);
}

TEST_F(PlaylistBackupTest, WithoutItsOwnBackupTheNewestOfAnyMachineIsLoadedAndSavesGoToItsOwn) {
    write(playlists() + QStringLiteral("/.Playlist Backup aaaa"), "UniqueID\t\nU7\t\n", 1000000);
    write(playlists() + QStringLiteral("/.Playlist Backup bbbb"), "UniqueID\t\nU8\t\n", 2000000);
    write(playlists() + QStringLiteral("/Other list"), "UniqueID\t\nU9\t\n", 3000000);
    ASSERT_TRUE(backup.load(QString()));
    ASSERT_EQ(host.queue.rows.size(), 1u);
    EXPECT_EQ(host.queue.rows[0].record, 8);
    EXPECT_FALSE(QFileInfo::exists(own()));
    // This machine's own backup does not exist yet: the change check writes it.
    ASSERT_TRUE(backup.saveChanges());
    EXPECT_EQ(read(own()), "UniqueID\t\nU8\t\n:cueoffset 0\n");
    EXPECT_EQ(read(playlists() + QStringLiteral("/.Playlist Backup bbbb")), "UniqueID\t\nU8\t\n");
}

TEST_F(PlaylistBackupTest, TheChangeCheckWritesOnlyChangesAndNeverBeforeTheLibraryIsLoaded) {
    library.loaded = false;
    EXPECT_FALSE(backup.saveChanges());
    EXPECT_FALSE(QFileInfo::exists(own()));
    library.loaded = true;
    ASSERT_TRUE(backup.saveChanges());
    platform::waitForBackgroundWrites();
    const time_t past = 1000000;
    const utimbuf times{past, past};
    ::utime(QFile::encodeName(own()).constData(), &times);
    EXPECT_TRUE(backup.saveChanges());
    EXPECT_EQ(QFileInfo(own()).lastModified().toSecsSinceEpoch(), past);  // unchanged: kept
    host.queue.cueOffset = 2;
    EXPECT_TRUE(backup.saveChanges());
    EXPECT_TRUE(read(own()).endsWith(":cueoffset 2\n"));
}

// The data folder's disk taken away shows the folder it was mounted on, without "Playlists":
// the checks of every second tell the refused backup once and make no folder there (the disk
// coming back would cover it); once the folder is back the backup is written and that said.
TEST_F(PlaylistBackupTest, AGonePlaylistsFolderIsToldOnceAndItsReturnSaid) {
    const QString away = data.path() + QStringLiteral("/away");
    ASSERT_TRUE(QDir().rename(playlists(), away));
    // Each write's outcome comes back to the main thread as an event.
    const auto everySecond = [&] {
        backup.saveChanges();
        platform::waitForBackgroundWrites();
        QCoreApplication::processEvents();
    };
    for (int second = 0; second < 3; ++second) everySecond();
    EXPECT_FALSE(QFileInfo::exists(playlists()));
    ASSERT_EQ(report.lines.size(), 1);
    EXPECT_TRUE(
        report.lines[0].startsWith(QStringLiteral("The playlist backup could not be saved:")));

    ASSERT_TRUE(QDir().rename(away, playlists()));
    everySecond();
    EXPECT_TRUE(read(own()).endsWith(":cueoffset 1\n"));
    everySecond();
    ASSERT_EQ(report.lines.size(), 2) << report.lines.join(u'|').toStdString();
    EXPECT_EQ(report.lines[1], QStringLiteral("The playlist backup is saved again: ") + own());
}

TEST_F(PlaylistBackupTest, TheSharedFileTurnsNewerOnlyWhenSomethingElseWroteIt) {
    EXPECT_FALSE(backup.sharedFileNewer());
    ASSERT_TRUE(backup.save(QString(), true));
    EXPECT_FALSE(backup.sharedFileNewer());
    const time_t later = static_cast<time_t>(backup.backupMod()) + 5;
    const utimbuf times{later, later};
    ::utime(QFile::encodeName(own()).constData(), &times);
    EXPECT_TRUE(backup.sharedFileNewer());
    ASSERT_TRUE(backup.load(QString()));
    EXPECT_FALSE(backup.sharedFileNewer());
}

// Also where the Playlists folder takes no file (it cannot be written: marked unchangeable
// by root, closed to any other user), as on a full disk: the queue is not lost.
TEST_F(PlaylistBackupTest, AroundALibraryReloadTheQueueComesBackAndNoFileStays) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "a folder that takes files" : "a folder that cannot be written");
        host.queue.rows = {{1, QStringLiteral("category\tRock\r")}, {-1, {}}, {2, {}}, {3, {}}};
        host.queue.cueOffset = 1;
        const QByteArray folder = QFile::encodeName(playlists());
        if (!writable) {
            const bool closed = ::geteuid() == 0 ? privatemounts::setImmutable(playlists(), true)
                                                 : ::chmod(folder.constData(), 0555) == 0;
            ASSERT_TRUE(closed);
        }
        bool reloaded = false;
        backup.keepAcrossReload([&] {
            reloaded = true;
            host.queue = {};  // the reload empties the lists
        });
        if (!writable) {
            if (::geteuid() == 0) privatemounts::setImmutable(playlists(), false);
            ::chmod(folder.constData(), 0755);
        }
        EXPECT_TRUE(reloaded);
        ASSERT_EQ(host.queue.rows.size(), 4u);
        EXPECT_EQ(host.queue.rows[3].record, 3);
        EXPECT_EQ(host.queue.rows[0].meta, QStringLiteral("category\tRock\r"));
        EXPECT_EQ(host.queue.cueOffset, 1);
        EXPECT_TRUE(QDir(playlists()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// A library read in part lacks the tracks of rows 2 and 6 of the file: those rows wait, the
// file stays as it was, and once the library is whole they come back where they stood, after
// the row that stood before them, however the queue moved and grew meanwhile; a row whose
// track is still nowhere goes.
TEST_F(PlaylistBackupTest, RowsALibraryReadInPartLacksComeBackInTheirPlaces) {
    const QByteArray file =
        "UniqueID\t\nU1\t\nU2\t\n:meta category%09Rock%0D\n:break\nU3\t\nU4\t\nU5\t\nU6\t\n"
        ":cueoffset 2\n";
    const struct {
        const char* name;
        std::function<void(playlistbackup::Playlist&)> meanwhile;
        std::set<Index> stillLacking;
        std::vector<Index> rows;
        int cueOffset;
    } cases[] = {
        {"the queue as restored", [](playlistbackup::Playlist&) {}, {}, {1, 2, -1, 3, 4, 5, 6}, 2},
        {"two rows played, one inserted",
         [](playlistbackup::Playlist& q) {
             q.cueOffset = 3;
             q.rows.insert(q.rows.begin() + 4, playlistbackup::Row{8, {}});
         },
         {},
         {1, 2, -1, 3, 4, 5, 8, 6},
         4},
        {"the row before one removed, a track still missing",
         [](playlistbackup::Playlist& q) { q.rows.erase(q.rows.begin() + 3); },
         {2},
         {1, -1, 3, 5, 6},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(own(), file);
        library.partial = true;
        library.lacks = {2, 5};
        ASSERT_TRUE(backup.load(QString()));
        ASSERT_EQ(host.queue.rows.size(), 5u);
        EXPECT_EQ(host.queue.cueOffset, 1);
        EXPECT_EQ(backup.heldRows(), 2);
        c.meanwhile(host.queue);
        EXPECT_FALSE(backup.saveChanges());
        EXPECT_FALSE(backup.save(QString(), true));
        backup.takeUpHeldRows();  // still short: nothing comes back yet
        EXPECT_EQ(backup.heldRows(), 2);
        EXPECT_EQ(read(own()), file);

        library.partial = false;
        library.lacks = c.stillLacking;
        backup.takeUpHeldRows();
        EXPECT_EQ(backup.heldRows(), 0);
        std::vector<Index> rows;
        for (const playlistbackup::Row& row : host.queue.rows) rows.push_back(row.record);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(host.queue.cueOffset, c.cueOffset);
        if (c.stillLacking.empty()) {
            EXPECT_EQ(host.queue.rows[1].meta, QStringLiteral("category\tRock\r"));
        }
        // The whole queue is what the file holds now.
        ASSERT_TRUE(backup.saveChanges());
        const playlistbackup::Read written = playlistbackup::read(read(own()));
        EXPECT_EQ(written.entries.size(), c.rows.size());
        EXPECT_EQ(written.cueOffset, c.cueOffset);
    }
}

}  // namespace
