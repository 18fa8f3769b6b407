// The music library's access: which source is in use (the XML whenever its file exists;
// the native interface, which this platform lacks, only through a loader a test installs),
// the native import's rules on such a library, the import mark's stored forms, where the
// library file is found, and the media folder choice.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <thread>

#include "../library/LibrarySearchTestDb.h"
#include "MusicLibraryFixture.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_state.h"
#include "import/ImportState.h"
#include "import/MusicLibraryImportRun.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "support/WaitUntil.h"

namespace {

// Hands back whatever the test has put in items, so a test fills the list before the import
// starts; the run then sees the library only through the const interface.
struct MusicAccessLibraryDouble : NativeMusicLibrary {
    std::vector<NativeMediaItem> items;
    std::vector<NativeMediaItem> allMediaItems() const override { return items; }
};

// Each load() hands out the same shared library and adds one to loads, so a test can tell a
// library kept in memory from one fetched again.
struct MusicAccessLoaderDouble : NativeMusicLibraryLoader {
    std::shared_ptr<const NativeMusicLibrary> library;
    int loads = 0;
    std::shared_ptr<const NativeMusicLibrary> load() override {
        ++loads;
        return library;
    }
};

// Only the numbers given to updateProgress are kept, since those are what the native import test
// checks. cancelPressed() stays false, so a run with this double is not stopped by the user's
// Cancel.
struct MusicAccessProgress : autoimport::ImportProgress {
    void showme() override {}
    void hideme() override {}
    void updateProgressTask(const QString&) override {}
    void updateProgressDetails(const QString&, const QString&) override {}
    void updateProgressMax(int) override {}
    void updateProgress(int v) override { values << v; }
    bool cancelPressed() override { return false; }
    QList<int> values;
};

// Collects alerts and owns the progress double, which a test reads through bar after the run;
// report text is dropped.
struct MusicAccessHost : autoimport::ImportRunHost {
    autoimport::ImportProgress& progress() override { return bar; }
    void alert(const QString& m) override { alerts << m; }
    void showReport(const QString&) override {}
    void hideReport() override {}
    MusicAccessProgress bar;
    QStringList alerts;
};

// The settings store and the temporary folder are members, so they exist before SetUp and outlast
// TearDown; the resets at both ends therefore run while the test's own settings are still
// installed.
class MusicLibraryAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        // No test writes none.xml, so a test starts without a library file until it points the
        // variable at one it has written or unsets it.
        qputenv("KELVARA_MUSIC_LIBRARY_XML", (dir_.path() + "/none.xml").toUtf8());
        iTunesLibrary::resetState();
        iTunesLibrary::resetFolderPreferenceCache();
    }
    void TearDown() override {
        // The environment belongs to the whole process. Left set, the variable would lead later
        // tests to a path inside a temporary folder that is deleted with this fixture.
        qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
        iTunesLibrary::resetState();
        iTunesLibrary::resetFolderPreferenceCache();
    }
    MusicLibSettings settings_;
    QTemporaryDir dir_;
};

// Walks one process through three situations in turn: no source at all, a native library through
// the installed loader, then an XML file that takes over. The order matters, because each step
// builds on the state left by the one before.
TEST_F(MusicLibraryAccess, TheXmlIsTheSourceWhenItsFileExistsAndNoNativeLibraryLoadsHere) {
    EXPECT_EQ(iTunesLibrary::iTuneAppName(), "Music");
    EXPECT_FALSE(iTunesLibrary::UseNativeiTunesLibraryAPI(false));  // nothing loads here
    EXPECT_FALSE(iTunesLibrary::init());
    EXPECT_TRUE(iTunesLibrary::libraryOutdated());
    EXPECT_TRUE(iTunesLibrary::iTunesXMLisOutOfDate());

    MusicAccessLoaderDouble loader;
    loader.library = std::make_shared<MusicAccessLibraryDouble>();
    // Declared after the loader, so it is destroyed before the loader it points to.
    ScopedSeam<NativeMusicLibraryLoader> seam(&loader);
    EXPECT_TRUE(iTunesLibrary::UseNativeiTunesLibraryAPI(false));
    EXPECT_EQ(loader.loads, 1);
    EXPECT_TRUE(iTunesLibrary::UseNativeiTunesLibraryAPI(false));  // loaded: no reload
    EXPECT_EQ(loader.loads, 1);

    const QString xml = dir_.path() + "/Music Library.xml";
    ASSERT_TRUE(mlWrite(xml, mlLibraryXml({})));
    qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toUtf8());
    // The loader is still installed and its library already loaded, yet the answer turns to false:
    // the existence of the XML file alone decides, before anything has been read from it.
    EXPECT_FALSE(iTunesLibrary::UseNativeiTunesLibraryAPI(false));
    EXPECT_TRUE(iTunesLibrary::iTunesXMLisOutOfDate());  // not read yet
    // Two flags are needed: done says that the callback ran, ok carries its verdict. The callback
    // writes to these locals, so the test waits for it before going on.
    bool done = false, ok = false;
    iTunesLibrary::loadXml([&](bool loaded) {
        ok = loaded;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(iTunesLibrary::iTunesXMLisOutOfDate());
    // Rewritten seconds later: stale.
    QFile touched(xml);
    // setFileTime needs an open file, and ReadWrite opens it without emptying it. The time is put
    // five seconds ahead so that it differs from the time noted at loading even where times are
    // compared in whole seconds.
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
    touched.close();
    EXPECT_TRUE(iTunesLibrary::iTunesXMLisOutOfDate());
}

// The library holds 121 items: 120 streams, one of them a ringtone that is passed over, and one
// local file. That leaves 119 streams and the file, hence 120 added.
TEST_F(MusicLibraryAccess, TheNativePathImportsWithItsOwnRules) {
    QDir(dir_.path()).mkpath("m");
    const QString song = dir_.path() + "/m/song.mp3";
    // One byte is enough, since the expected values come from the item's fields and the path, not
    // from audio in the file.
    ASSERT_TRUE(mlWrite(song, "x"));
    auto library = std::make_shared<MusicAccessLibraryDouble>();
    for (int i = 0; i < 120; ++i) {
        NativeMediaItem item;
        item.title = QStringLiteral("Stream %1").arg(i);
        item.location = QStringLiteral("http://example.com/%1").arg(i);
        item.mediaKind = i == 3 ? 14 : 2;  // one ringtone
        library->items.push_back(item);
    }
    NativeMediaItem file;
    file.title = "Song";
    file.location = QUrl::fromLocalFile(song).toString();
    file.volumeAdjustment = -100;
    file.albumTitle = "Album";
    library->items.push_back(file);
    MusicAccessLoaderDouble loader;
    loader.library = library;
    ScopedSeam<NativeMusicLibraryLoader> seam(&loader);
    // These choices are shared by the whole process, so the test puts the defaults back at its
    // end, as it does with the library path.
    autoimport::Import().ImportCategories = "Same as Folder";

    QDir(dir_.path()).mkpath("Data/Library");
    encodedecode::setLibpath(dir_.path() + "/Data/Library");
    TestDb db;
    MusicAccessHost host;
    // The run works on db and host, so it is declared after them and destroyed before them.
    autoimport::MusicLibraryImportRun run(db, host);
    bool done = false;
    int added = 0;
    run.importNewTracks([&](const autoimport::MusicLibraryImportRun::Result& r) {
        added = r.added;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }, 30000));
    EXPECT_EQ(added, 120);
    // Progress is passed on at every fiftieth item. With about 120 items that gives 50 and 100;
    // 150 is not reached, and counting from 0 would have put a 0 in front.
    EXPECT_EQ(host.bar.values, (QList<int>{50, 100}));  // counted from 1
    const auto r = db.FindRecordByPath(encodedecode::ClassicPath(QFileInfo(song)));
    ASSERT_GT(r, 0);
    EXPECT_EQ(db.album(r, 0), "Album");
    EXPECT_EQ(db.year(r, 0), "0");  // always written on this path
    // The adjustment of -100 lowers the full level of 255 to 155, which the listening curve stores
    // as 95, the same result as for a track from the XML.
    EXPECT_EQ(db.volumeLevelRaw(r, 0), 95);
    EXPECT_FALSE(db.UniqueID(r, 0).isEmpty());
    // The item has no genre, and the name of its folder, "m", does not become a category either.
    EXPECT_EQ(db.categories(r, 0), "");
    // The mark is set once the import has added something, although no XML file was read.
    EXPECT_TRUE(iTunesLibrary::iTunesLastImportDate().has_value());
    autoimport::Import() = autoimport::ImportChoices{};
    encodedecode::setLibpath({});
}

TEST_F(MusicLibraryAccess, TheImportMarkIsAnInstant) {
    EXPECT_FALSE(iTunesLibrary::iTunesLastImportDate().has_value());
    // At this moment clocks in much of Europe show 02:30:15 for the second time that night,
    // because the hour from 02:00 to 03:00 repeats. Local text could not tell the two apart; the
    // stored UTC text can. The value is passed in as 02:30:15 at +01:00 and must come out as
    // 01:30:15Z.
    const QDateTime mark(QDate(2024, 10, 27), QTime(1, 30, 15), Qt::UTC);
    iTunesLibrary::setiTunesLastImportDate(mark.toOffsetFromUtc(3600));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::LastITunesImport), "2024-10-27T01:30:15Z");
    EXPECT_EQ(iTunesLibrary::iTunesLastImportDate()->toSecsSinceEpoch(), mark.toSecsSinceEpoch());
    // The local date-time text of older runs is still read.
    encodedecode::resWrite("2023-01-02 03:04:05", SettingsIds::LastITunesImport, {}, true);
    // The older form names no zone and is taken as local time, which is also how this QDateTime
    // constructor reads its date and time.
    EXPECT_EQ(*iTunesLibrary::iTunesLastImportDate(), QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5)));
    iTunesLibrary::setiTunesLastImportDate(std::nullopt);
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::LastITunesImport).isEmpty());
}

TEST_F(MusicLibraryAccess, TheNewestLibraryFileWinsAndTheMediaFolderChoiceIsKept) {
    // With the variable gone, the library file has to be searched for, here under the preferred
    // media folder.
    qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
    const QString chosen = dir_.path() + "/Chosen";
    QDir(chosen).mkpath("iTunes");
    iTunesLibrary::setiTunesFolderPreference(QFileInfo(chosen));
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ITunesMediaFolderPath),
              encodedecode::ClassicPath(QFileInfo(chosen)));
    // Without this the next call could answer from memory, and the test would not show that the
    // choice was stored.
    iTunesLibrary::resetFolderPreferenceCache();  // a new run reads the settings again
    EXPECT_EQ(iTunesLibrary::iTunesFolderPreference().absoluteFilePath(), chosen);
    EXPECT_EQ(iTunesLibrary::iTunesImportFolder().absoluteFilePath(), chosen);

    const QString older = chosen + "/iTunes Library.xml";
    const QString newer = chosen + "/iTunes/iTunes Music Library.xml";
    ASSERT_TRUE(mlWrite(older, mlLibraryXml({})));
    ASSERT_TRUE(mlWrite(newer, mlLibraryXml({})));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Both files were written moments apart, so the first is dated back a minute to make the order
    // of their times certain. The newer one wins although it lies a folder deeper.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(iTunesLibrary::getiTunesXMLFolderItem().absoluteFilePath(), newer);

    // An empty file info withdraws the choice, and both stored settings, the path and the file ID,
    // must go together.
    iTunesLibrary::setiTunesFolderPreference(QFileInfo());
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::ITunesMediaFolderPath).isEmpty());
    EXPECT_TRUE(encodedecode::resRead(SettingsIds::ITunesMediaFolderFileID).isEmpty());
}

// The default media folder is the first of the Music folder's places that exists, whatever a
// library file names; a chosen folder that is gone leads to the chooser, whose choice (or,
// after a cancel, nothing) is the folder scanned.
TEST_F(MusicLibraryAccess, TheMediaFolderIsTheFirstPlaceThatExistsElseTheChoosersPick) {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    QDir(music).mkpath("iTunes");
    QDir(music).mkpath("Music");  // without a media folder inside
    // Asks afresh at each call, because folders are added between the checks. Each new folder
    // ranks above those already there, so the places are created from the last choice to the
    // first.
    const auto defaultFolder = [] {
        return QDir::cleanPath(iTunesLibrary::getiTunesDefaultImportFolder().absoluteFilePath());
    };
    EXPECT_EQ(defaultFolder(), music + "/iTunes");
    QDir(music).mkpath("iTunes/iTunes Music");
    EXPECT_EQ(defaultFolder(), music + "/iTunes/iTunes Music");
    QDir(music).mkpath("iTunes/iTunes Media");
    EXPECT_EQ(defaultFolder(), music + "/iTunes/iTunes Media");
    QDir(music).mkpath("Music/Media.localized");
    EXPECT_EQ(defaultFolder(), music + "/Music/Media.localized");
    QDir(music).mkpath("Music/Media");
    EXPECT_EQ(defaultFolder(), music + "/Music/Media");
    EXPECT_EQ(QDir::cleanPath(iTunesLibrary::iTunesImportFolder().absoluteFilePath()),
              music + "/Music/Media");

    const QString chosen = dir_.path() + "/Chosen";
    QDir().mkpath(chosen);
    iTunesLibrary::setiTunesFolderPreference(QFileInfo(chosen));
    int asked = 0;
    // Plays a chooser that the user cancels: it counts the call and leaves the preference alone.
    const auto cancel = [&] { ++asked; };
    EXPECT_EQ(iTunesLibrary::iTunesImportFolder(cancel).absoluteFilePath(), chosen);
    EXPECT_EQ(asked, 0);
    QDir(chosen).removeRecursively();
    const QString other = dir_.path() + "/Other";
    QDir().mkpath(other);
    // The chooser returns nothing. It hands over its pick by setting the preference, which
    // iTunesImportFolder must read again after the call.
    EXPECT_EQ(iTunesLibrary::iTunesImportFolder([&] {
                  iTunesLibrary::setiTunesFolderPreference(QFileInfo(other));
              }).absoluteFilePath(),
              other);

    iTunesLibrary::setiTunesFolderPreference(QFileInfo());
    QDir(music).removeRecursively();
    EXPECT_TRUE(encodedecode::isNone(iTunesLibrary::iTunesImportFolder(cancel)));
    // The count is still 0 from the earlier call, where the chosen folder existed, so 1 means that
    // the chooser was asked exactly once when neither a preference nor a default folder was left.
    EXPECT_EQ(asked, 1);
}

}  // namespace

namespace {

// A file whose top is a list, not the library's dictionary, is refused with a message that
// names the file and what is wrong with it; the library read before stays.
TEST_F(MusicLibraryAccess, AFileWhoseTopIsAListIsRefusedSayingWhy) {
    const QString xml = dir_.path() + "/Music Library.xml";
    ASSERT_TRUE(mlWrite(xml, mlLibraryXml({})));
    qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toUtf8());
    bool read = false;
    iTunesLibrary::loadXml([&](bool) { read = true; });
    ASSERT_TRUE(waitUntil([&] { return read; }));
    // Keeps the pointer to the library that was read, so the last check can show that the refused
    // file left that very object in place, not merely an equal one.
    const auto before = iTunesLibrary::state().iTunesLib;
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(
        mlWrite(xml, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<plist version=\"1.0\"><array><dict/></array></plist>\n")));
    qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toUtf8());
    // ok starts as true so that the false expected below can come only from the callback.
    bool done = false, ok = true;
    iTunesLibrary::loadXml([&](bool loaded) {
        ok = loaded;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(ok);
    // The error names the type that was expected, while parseDetail names the file and the element
    // found in its place.
    EXPECT_EQ(iTunesLibrary::state().iTunesXMLError, "(Dictionary)");
    EXPECT_TRUE(iTunesLibrary::state().parseDetail.contains("Music Library.xml"));
    EXPECT_TRUE(iTunesLibrary::state().parseDetail.contains("<array>"));
    EXPECT_EQ(iTunesLibrary::state().iTunesLib, before);
}

}  // namespace
