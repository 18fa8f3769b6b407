// The music library import in the main window: File > Import opens the Import window, and
// its Music Library source (button or "i") imports the library XML's new tracks and says
// how many were added; its Media Folder source (button or "m") scans the media folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <optional>
#include <thread>

#include "../drops/DropsTestMedia.h"
#include "../library/LibrarySearchTestDb.h"
#include "MusicLibraryFixture.h"
#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuPushButton.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_state.h"
#include "import/ImportOptionsWindow.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportState.h"
#include "import/ImportWindow.h"
#include "library/musiclibrary/MusicLibraryAccess.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/Seam.h"
#include "support/KeyToFocus.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"

namespace {

struct MusicFormAdmin : encodedecode::PreferencesServiceDefaults {
    bool isAdminModeElseShowLogin() override { return true; }
};

// A native library of streams whose database file is never found, so that it stays stale
// and the Music Library source loads it on a worker first.
struct MusicFormLibrary : NativeMusicLibrary {
    std::vector<NativeMediaItem> allMediaItems() const override {
        NativeMediaItem item;
        item.title = "Native";
        item.location = "http://native.example/1";
        return {item};
    }
};

struct MusicFormLoader : NativeMusicLibraryLoader {
    std::shared_ptr<const NativeMusicLibrary> load() override {
        ++loads;
        // A test holds the worker here until it has pressed Cancel.
        for (int ms = 0; hold && ms < 30000; ++ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_shared<MusicFormLibrary>();
    }
    std::atomic<int> loads{0};
    std::atomic<bool> hold{false};
};

struct MusicFormAlerts : encodedecode::AlertServiceDefaults {
    void dialog(const QString& message) override { said << message; }
    QStringList said;
};

class FormMusicImport : public ::testing::Test {
  protected:
    void SetUp() override {
        QDir(dir_.path()).mkpath("Data/Library");
        encodedecode::setLibpath(dir_.path() + "/Data/Library");
        const QString xml = dir_.path() + "/Music Library.xml";
        ASSERT_TRUE(
            mlWrite(xml, mlLibraryXml({
                             {mlText("Name", "One"), mlText("Location", "http://a.example/1")},
                             {mlText("Name", "Two"), mlText("Location", "http://a.example/2")},
                         })));
        qputenv("KELVARA_MUSIC_LIBRARY_XML", xml.toUtf8());
        iTunesLibrary::resetState();
        iTunesLibrary::resetFolderPreferenceCache();
        autoimport::Import() = autoimport::ImportChoices{};
        zuDbMod::setZuData(std::make_unique<TestDb>());
        window = std::make_unique<form1>();
        imports = &FormImport::attach(*window);
        window->show();
        front.emplace(window.get());
    }
    void TearDown() override {
        window.reset();
        zuDbMod::setZuData(nullptr);
        qunsetenv("KELVARA_MUSIC_LIBRARY_XML");
        iTunesLibrary::resetState();
        iTunesLibrary::resetFolderPreferenceCache();
        encodedecode::setLibpath({});
    }
    void whenImportWindowShows(std::function<void(ImportWindow&)> act) {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, act] {
            ImportWindow& w = imports->importWindow();
            if (!w.isVisible()) return;
            poll->stop();
            poll->deleteLater();
            act(w);
        });
        poll->start(5);
    }

    MusicLibSettings settings_;
    QTemporaryDir dir_;
    MusicFormAdmin admin;
    ScopedSeam<encodedecode::PreferencesService> adminSeam{&admin};
    MusicFormAlerts alerts;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alerts};
    std::unique_ptr<form1> window;
    std::optional<ScopedFrontWindow> front;
    FormImport* imports = nullptr;
};

TEST_F(FormMusicImport, FileImportThenTheMusicLibrarySourceImportsTheNewTracks) {
    QAction* item = Menu::instance().item("FileImport");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), TR::TRImport_ell());
    bool sourceShown = false;
    QString today;
    whenImportWindowShows([&](ImportWindow& w) {
        sourceShown = w.SpotlightButt()->isVisible() &&
                      w.SpotlightButt()->Caption() == TR::TRiTunesLibrary() &&
                      w.SpotlightButt()->pdf == QStringLiteral("iITunesLibrary") &&
                      w.spotlightText()->text() == TR::TRScanTheiTunesLibraryForNewMedia_();
        w.ImportCategory()->setCurrentIndex(4);  // today's import category, chosen just now
        today = w.ImportCategory()->currentText();
        keytofocus::press(w, Qt::Key_I);
    });
    Menu::instance().enableItems();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(sourceShown);
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 2);
    EXPECT_EQ(alerts.said,
              QStringList{TR::TR_X_newFilesWereAddedToTheLibrary_().replace("%@", "2")});
    EXPECT_FALSE(imports->importWindow().isVisible());
    const auto one = zuDbMod::zuData().FindRecordByPath("http://a.example/1");
    ASSERT_GT(one, 0);
    EXPECT_EQ(zuDbMod::zuData().categories(one, 0), today);

    // The source row then says since when; a second import finds nothing new.
    alerts.said.clear();
    whenImportWindowShows([&](ImportWindow& w) {
        EXPECT_NE(w.spotlightText()->text(), TR::TRScanTheiTunesLibraryForNewMedia_());
        QTest::mouseClick(w.SpotlightButt(), Qt::LeftButton);
    });
    imports->importCommand();
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(alerts.said, QStringList{TR::TRThereWasNothingNewToImport_()});
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 2);
}

// Answers each message box that opens with Escape, noting its text.
struct MessageBoxWatch {
    QStringList seen;
    QTimer timer;
    MessageBoxWatch() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen << box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        timer.start(20);
    }
};

// The Media Folder source, by "m" or by its button, scans the chosen media folder as a whole
// into the pop-up's category and says what it added; the scan, run to its end, is the date of
// the last library import. A media folder that is gone is asked for, starting in the Music
// folder, and the folder picked is scanned; with no media folder at all and a cancel there,
// the program says it found no media folder and imports nothing.
TEST_F(FormMusicImport, TheMediaFolderSourceScansTheMediaFolderElseAsksForIt) {
    const QString media = dir_.path() + "/Media";
    QDir().mkpath(media + "/Jingles");
    ASSERT_TRUE(writeDropsTone(media + "/Jingles/top.wav", 0.2));
    iTunesLibrary::setiTunesFolderPreference(QFileInfo(media));
    ASSERT_FALSE(iTunesLibrary::iTunesLastImportDate().has_value());
    bool rowShown = false;
    whenImportWindowShows([&](ImportWindow& w) {
        rowShown = w.itunesFolderButt()->isVisible() &&
                   w.itunesFolderButt()->Caption() == QStringLiteral("Media Folder") &&
                   w.itunesFolderButt()->pdf == QStringLiteral("iITunesFolder") &&
                   w.StaticText8()->isVisible() &&
                   w.StaticText8()->text() == TR::TRScanTheEntireiTunesMediaFolderForNewFiles_();
        w.ImportCategory()->setCurrentIndex(3);  // Same as Parent Folder
        keytofocus::press(w, Qt::Key_M);
    });
    imports->importCommand();
    EXPECT_TRUE(rowShown);
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(alerts.said, QStringList{TR::TR1NewFileWasAddedToTheLibrary_()});
    ASSERT_EQ(zuDbMod::zuData().trackCount(), 1);
    EXPECT_EQ(zuDbMod::zuData().categories(1, 0), QStringLiteral("Jingles"));
    ASSERT_TRUE(waitUntil([] { return iTunesLibrary::iTunesLastImportDate().has_value(); }));
    EXPECT_LE(std::abs(iTunesLibrary::iTunesLastImportDate()->secsTo(QDateTime::currentDateTime())),
              60);

    QDir(media).removeRecursively();
    const QString other = dir_.path() + "/Other";
    QDir().mkpath(other);
    ASSERT_TRUE(writeDropsTone(other + "/bed.wav", 0.2));
    QString startedIn;
    QString picked = other;
    imports->importWindow().options().setChooseMediaFolderForTesting(
        [&](QWidget*, const QString& start) {
            startedIn = start;
            return picked;
        });
    alerts.said.clear();
    const auto clickTheSource = [](ImportWindow& w) {
        QTest::mouseClick(w.itunesFolderButt(), Qt::LeftButton);
    };
    whenImportWindowShows(clickTheSource);
    imports->importCommand();
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(alerts.said, QStringList{TR::TR1NewFileWasAddedToTheLibrary_()});
    EXPECT_EQ(startedIn, QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    EXPECT_EQ(iTunesLibrary::iTunesFolderPreference().absoluteFilePath(), other);
    EXPECT_FALSE(imports->importWindow().options().isVisible());

    iTunesLibrary::setiTunesFolderPreference(QFileInfo());  // Default, and no Music folder
    picked.clear();
    startedIn.clear();
    MessageBoxWatch boxes;
    alerts.said.clear();
    whenImportWindowShows(clickTheSource);
    imports->importCommand();
    ASSERT_TRUE(waitUntil([&] { return !boxes.seen.isEmpty(); }));
    EXPECT_EQ(boxes.seen, QStringList{TR::TRThereWasAnErrorFindingTheiTunesMediaFolderLocation_()});
    EXPECT_FALSE(startedIn.isEmpty());
    EXPECT_FALSE(imports->importWindow().isVisible());
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 2);
    EXPECT_TRUE(alerts.said.isEmpty());
}

TEST_F(FormMusicImport, AStaleNativeLibraryLoadsOnAWorkerAndCancelDropsTheLoad) {
    MusicFormLoader loader;
    ScopedSeam<NativeMusicLibraryLoader> seam(&loader);
    qputenv("KELVARA_MUSIC_LIBRARY_XML", (dir_.path() + "/none.xml").toUtf8());

    // The source test itself loads a library that is not loaded yet, on the main thread;
    // it stays stale, so the worker's load follows. Cancel while it runs: nothing follows.
    ASSERT_TRUE(iTunesLibrary::UseNativeiTunesLibraryAPI(false));
    EXPECT_TRUE(iTunesLibrary::libraryOutdated());
    loader.hold = true;
    imports->ImportiTunesLibPreflight();
    ASSERT_TRUE(iTunesLibrary::nativeLoadRunning());
    EXPECT_TRUE(imports->progressWindow().isVisible());
    imports->progressWindow().waitcancel()->Push();
    ASSERT_TRUE(waitUntil([] { return !iTunesLibrary::nativeLoadRunning(); }));
    loader.hold = false;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(imports->progressWindow().isVisible());
    EXPECT_TRUE(alerts.said.isEmpty());
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 0);

    // Left to finish, the load's follow-up imports the new tracks.
    imports->ImportiTunesLibPreflight();
    ASSERT_TRUE(waitUntil([&] { return !alerts.said.isEmpty(); }, 30000));
    EXPECT_EQ(alerts.said, QStringList{TR::TR1NewFileWasAddedToTheLibrary_()});
    EXPECT_EQ(zuDbMod::zuData().trackCount(), 1);
    EXPECT_GT(zuDbMod::zuData().FindRecordByPath("http://native.example/1"), 0);
}

}  // namespace

namespace {

TEST(MusicImportOptions, MusicVideosAndTheResetOfTheImportMark) {
    MusicLibSettings settings;
    ImportOptionsWindow options;
    EXPECT_EQ(options.iTunesIncludesMusicVideos()->text(), TR::TRMusicVideos());
    EXPECT_TRUE(options.iTunesIncludesMusicVideos()->isChecked());  // on when never set
    options.iTunesIncludesMusicVideos()->click();
    EXPECT_EQ(encodedecode::resRead(SettingsIds::ImportITunesMusicVideos), "0");

    iTunesLibrary::setiTunesLastImportDate(QDateTime::currentDateTime());
    options.ResetImportDate()->click();
    EXPECT_FALSE(iTunesLibrary::iTunesLastImportDate().has_value());
    EXPECT_FALSE(options.ResetImportDate()->isEnabled());
}

}  // namespace
