// The pass that ends a load: the tag scan's selection and decoding, the two one-time
// migrations and their settings, and the machine-identity rule for the logs folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "DatabaseTestSupport.h"
#include "LibrarySeamDoubles.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_text.h"
#include "library/DatabaseFormat.h"
#include "library/zuDb_fileSupport.h"
#include "platform/system/MachineIdentity.h"

namespace {

void setting(SettingsIds::Id id, const QString& value) {
    encodedecode::resWrite(value, id, QFileInfo(), true);
}

// A copy of a tagged MP3 fixture in the data folder, that its owner may write.
QString taggedCopy(const DataFolder& folder, const QString& name,
                   const QString& fixture = QStringLiteral("id3v2tool_v23.mp3")) {
    const QString mp3 = folder.file(name);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KELVARA_FIXTURES_DIR "/tags/") + fixture, mp3));
    QFile::setPermissions(mp3, QFile::ReadOwner | QFile::WriteOwner);
    return mp3;
}

// The library as an older version left it: the next load scans the tags.
void markLibraryOlder() {
    setting(SettingsIds::LibraryVersion, QStringLiteral("0.0.1"));
    setting(SettingsIds::LibraryVersionStage, QStringLiteral("99"));
}

TEST(PostLoadTest, MigrationsRunOnceEachInOrder) {
    struct Case {
        const char* stored;
        bool categoryOrder, packageLength;
    };
    for (const Case c :
         {Case{"", true, true}, Case{"6.3.1.3.0", false, true}, Case{"6.3.1.3.1", false, false}}) {
        SCOPED_TRACE(c.stored);
        DataFolder folder;
        setting(SettingsIds::LibraryVersionStage, QString::fromLatin1(c.stored));
        FileTestDb db;
        auto i = db.newRecord();
        db.rec(i).song[6] = QStringLiteral("Rock/Jazz/Pop");
        auto p = db.newRecord();
        db.filepath(p, 0, QDir(folder.dir.path()).filePath(QStringLiteral("x.movpkg")));
        db.rec(p).song[5] = QStringLiteral("Native");
        QDir(folder.dir.path()).mkdir(QStringLiteral("x.movpkg"));
        db.packageLength = [](const QFileInfo&) { return 225.5; };
        QStringList tasks;
        WaitWindowDouble wait;
        wait.task = [&](const QString& t) { tasks << t; };
        zuDb::LoadState state;
        state.databaseVersion = 4.5;
        db.postLoadPass(state);
        EXPECT_EQ(db.rec(i).song[6], c.categoryOrder ? QStringLiteral("Jazz/Pop/Rock")
                                                     : QStringLiteral("Rock/Jazz/Pop"));
        EXPECT_EQ(db.rec(p).song[5],
                  c.packageLength ? QStringLiteral("03:45.50") : QStringLiteral("Native"));
        const QString stage = encodedecode::resRead(SettingsIds::LibraryVersionStage);
        if (c.packageLength) {
            // The running version, or the last migration's stage while this build numbers
            // below it.
            EXPECT_FALSE(encodedecode::version1isLessV2(stage, QStringLiteral("6.3.1.3.1")));
            EXPECT_FALSE(encodedecode::version1isLessV2(stage, dbformat::programVersion5()));
        } else {
            EXPECT_EQ(stage, QString::fromLatin1(c.stored));
        }
        EXPECT_FALSE(db.loadingDatabase());

        // The next load finds both migrations done, whatever the running version.
        db.rec(i).song[6] = QStringLiteral("Rock/Jazz/Pop");
        db.rec(p).song[5] = QStringLiteral("Native");
        tasks.clear();
        zuDb::LoadState again;
        again.databaseVersion = 4.5;
        db.postLoadPass(again);
        EXPECT_EQ(db.rec(i).song[6], QStringLiteral("Rock/Jazz/Pop"));
        EXPECT_EQ(db.rec(p).song[5], QStringLiteral("Native"));
        EXPECT_FALSE(tasks.contains(TR::TRFixingTags_ell())) << tasks.join(u',').toStdString();
    }
}

TEST(PostLoadTest, TagScanDecodesEscapesAndRecordsTheVersion) {
    DataFolder folder;
    setting(SettingsIds::LibraryVersion, QStringLiteral("0.0.1"));
    setting(SettingsIds::LibraryVersionStage, QStringLiteral("99"));
    FileTestDb db;
    auto flac = db.newRecord();
    db.filepath(flac, 0, QStringLiteral("HD:a.FLAC"));
    db.rec(flac).song[1] = QStringLiteral("Caf\\U00e9");
    db.rec(flac).song[20] = QStringLiteral("Line\\U000Anext");
    db.rec(flac).scTitle = QStringLiteral("Caf\\U00e9\t");  // sorted before the decoding
    auto mp3 = db.newRecord();
    db.filepath(mp3, 0, QStringLiteral("HD:gone.mp3"));
    db.rec(mp3).song[1] = QStringLiteral("Bad\u0001Title");  // damaged, but the file is gone
    db.rec(mp3).song[14] = QStringLiteral("12");
    auto other = db.newRecord();
    db.filepath(other, 0, QStringLiteral("HD:b.wav"));
    db.rec(other).song[1] = QStringLiteral("Caf\\U00e9");
    QStringList tasks;
    WaitWindowDouble wait;
    wait.task = [&](const QString& t) { tasks << t; };
    zuDb::LoadState state;
    state.versionChanged = true;
    state.databaseVersion = 4.5;
    db.libraryChanged(false);
    db.postLoadPass(state);
    EXPECT_EQ(db.rec(flac).song[1], QStringLiteral("Caf\u00E9"));
    // Written as the title's own writer writes: its sort key goes, its search text follows,
    // and a decoded line break in the notes is kept as the notes keep theirs.
    EXPECT_TRUE(db.rec(flac).scTitle.isEmpty());
    const QString search = db.rec(flac).song[12];
    EXPECT_TRUE(search.contains(QStringLiteral("caf"), Qt::CaseInsensitive) &&
                !search.contains(QStringLiteral("u00e9"), Qt::CaseInsensitive))
        << search.toStdString();
    EXPECT_EQ(db.rec(flac).song[20], QStringLiteral("Line\u00B6next"));
    EXPECT_EQ(db.rec(other).song[1], QStringLiteral("Caf\\U00e9"));
    EXPECT_EQ(db.rec(mp3).song[1], QStringLiteral("Bad\u0001Title"));
    EXPECT_FALSE(db.libraryChanged());
    EXPECT_EQ(tasks.value(0), QStringLiteral("Scanning Tags..."));
    EXPECT_TRUE(tasks.contains(QStringLiteral("Fixing Tags...")));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LibraryVersion), dbformat::programVersion3());
}

// A library saved by an older version holds an MP3 record whose title line carries a tab:
// the next load repairs it from the file's tags. The name fields and the composer come from
// the tags even where they looked clean, the artist's last name goes, clean notes stay, the
// file's own values are rewritten and the file keeps its modification date.
TEST(PostLoadTest, AnOlderVersionsDamagedMp3RecordIsRepairedFromItsTags) {
    DataFolder folder;
    UiServicesDouble ui;
    const QString mp3 = taggedCopy(folder, QStringLiteral("tagged.mp3"));
    const timespec old[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(mp3).constData(), old, 0), 0);
    {
        FileTestDb saved;
        const auto i = saved.newRecord();
        saved.filepath(i, 0, encodedecode::ClassicPath(QFileInfo(mp3)));
        auto& song = saved.rec(i).song;
        song[1] = QStringLiteral("Bad\tTitle");
        song[2] = QStringLiteral("Someone");
        song[3] = QStringLiteral("Last");
        song[9] = QStringLiteral("Old Album");
        song[20] = QStringLiteral("keep me");
        song[22] = QStringLiteral("Old Composer");
        saved.saveDatabase();
    }
    markLibraryOlder();

    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 1);
    EXPECT_EQ(db.title(1, 0), QStringLiteral("Title One"));
    EXPECT_EQ(db.artist(1, 0), QStringLiteral("Artist One"));
    EXPECT_EQ(db.rec(1).song[3], QString());
    EXPECT_EQ(db.album(1, 0), QStringLiteral("Album One"));
    EXPECT_EQ(db.rec(1).song[22], QString()) << "the file names no composer";
    EXPECT_EQ(db.rec(1).song[20], QStringLiteral("keep me"));
    EXPECT_TRUE(db.libraryChanged());
    EXPECT_EQ(encodedecode::resRead(1, QFileInfo(mp3)), QStringLiteral("Title One"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(mp3).constData(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
}

// The load sorts the library before the repair: a damaged segue time the repair replaces
// must not stay behind as the track's length, which the list shows and the time order
// reads.
TEST(PostLoadTest, ARepairedSegueTimeGivesTheTrackItsNewLength) {
    DataFolder folder;
    UiServicesDouble ui;
    const QString mp3 = taggedCopy(folder, QStringLiteral("timed.mp3"));
    const QString damagedSegue = QString::fromUtf8("07:00.00\xcb\x87\xcb\x9b");
    {
        FileTestDb saved;
        const auto i = saved.newRecord();
        saved.filepath(i, 0, encodedecode::ClassicPath(QFileInfo(mp3)));
        saved.rec(i).song[5] = damagedSegue;
        const auto other = saved.newRecord();  // a library of one record is never sorted
        saved.filepath(other, 0, QStringLiteral("HD:other.mp3"));
        saved.segueTime(other, 0, QStringLiteral("03:00.00"));
        saved.saveDatabase();
    }
    markLibraryOlder();

    FileTestDb db;
    db.dbLoad();
    ASSERT_EQ(db.recordCount(), 2);
    const QString repaired = db.segueTime(1, 0);
    ASSERT_NE(repaired, damagedSegue);
    const double length = zuDb::playingLength(repaired, QString());
    ASSERT_NE(length, 420);
    EXPECT_DOUBLE_EQ(db.lengthSeconds(1, 0), length) << repaired.toStdString();
}

// A damaged volume column takes the tag's level through the listening curve: a tag level of
// 128 is stored raw as 65, and a file without a level gives 255, the empty column.
TEST(PostLoadTest, ADamagedVolumeLevelIsStoredOnTheListeningCurve) {
    struct Case {
        const char* fixture;
        const char* stored;
    };
    for (const Case& c : {Case{"mutagen_v24_rva2.mp3", "65"}, Case{"id3v2tool_v23.mp3", ""}}) {
        DataFolder folder;
        UiServicesDouble ui;
        const QString mp3 =
            taggedCopy(folder, QStringLiteral("levelled.mp3"), QString::fromLatin1(c.fixture));
        {
            FileTestDb saved;
            const auto i = saved.newRecord();
            saved.filepath(i, 0, encodedecode::ClassicPath(QFileInfo(mp3)));
            saved.rec(i).song[1] = QStringLiteral("Bad\tTitle");  // selects the record
            // The two letters a Mac Roman tag read as UTF-8 leaves behind: damage the file keeps.
            saved.rec(i).song[13] = QString::fromUtf8("200\xcb\x87\xcb\x9b");
            saved.saveDatabase();
        }
        setting(SettingsIds::LibraryVersion, QStringLiteral("0.0.1"));
        FileTestDb db;
        db.dbLoad();
        ASSERT_EQ(db.recordCount(), 1) << c.fixture;
        EXPECT_EQ(db.rec(1).song[13], QString::fromLatin1(c.stored)) << c.fixture;
    }
}

TEST(PostLoadTest, ForeignIdentityTwiceMovesTheLogsIntoAFolderOfTheirOwn) {
    DataFolder folder;
    setting(SettingsIds::SharedLogsFolderName, QString());
    setting(SettingsIds::LogsFolderCounter, QStringLiteral("0"));
    const QString logs = folder.file(QStringLiteral("Logs"));
    QDir().mkpath(logs);
    const QString savedLogs = encodedecode::logsFolder();
    encodedecode::setLogsFolder(logs);
    FileTestDb db;
    setting(SettingsIds::SystemName, QStringLiteral("Studio/B:1"));
    const QByteArray foreign =
        "D** ---- Kelvara Media Database 4.5\nen] UTF8\ntc] 0\nid] OTHER-MACHINE\n";
    const QByteArray own = "D** ---- Kelvara Media Database 4.5\nen] UTF8\ntc] 0\nid] " +
                           libraryfile::machineIdentity().toUtf8() + "\n";
    UiServicesDouble ui;
    for (const QByteArray& file : {foreign, own, foreign}) {
        folder.write(QStringLiteral("Kelvara Database"), file);
        db.dbLoad();
    }
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LogsFolderCounter), QStringLiteral("1"));
    EXPECT_EQ(encodedecode::logsFolder(), logs);
    db.dbLoad();
    const QString mine = QDir(logs).filePath(QStringLiteral("Logs for Studio-B-1"));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SharedLogsFolderName),
              QStringLiteral("Logs for Studio-B-1"));
    EXPECT_EQ(encodedecode::logsFolder(), mine);
    struct stat st {};
    ASSERT_EQ(::stat(mine.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    encodedecode::setLogsFolder(savedLogs);
}

// With no network name stored, the folder is named after the computer, never "Logs for ".
TEST(PostLoadTest, ForeignIdentityWithoutASystemNameUsesTheComputerName) {
    DataFolder folder;
    setting(SettingsIds::SharedLogsFolderName, QString());
    setting(SettingsIds::LogsFolderCounter, QStringLiteral("0"));
    setting(SettingsIds::SystemName, QString());
    const QString logs = folder.file(QStringLiteral("Logs"));
    QDir().mkpath(logs);
    const QString savedLogs = encodedecode::logsFolder();
    encodedecode::setLogsFolder(logs);
    FileTestDb db;
    UiServicesDouble ui;
    folder.write(QStringLiteral("Kelvara Database"),
                 "D** ---- Kelvara Media Database 4.5\nen] UTF8\ntc] 0\nid] OTHER-MACHINE\n");
    db.dbLoad();
    db.dbLoad();
    QString computer = platform::computerName();
    computer.replace(u'/', u'-').replace(u':', u'-');
    ASSERT_FALSE(computer.isEmpty());
    EXPECT_EQ(encodedecode::resRead(SettingsIds::SharedLogsFolderName),
              QStringLiteral("Logs for ") + computer);
    encodedecode::setLogsFolder(savedLogs);
}

}  // namespace
