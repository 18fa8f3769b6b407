// The import windows in the main window: files dropped on the window wait for the Import
// window's drop layout, whose category choice reaches their records; the library side's
// Import button opens the Import window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_paths.h"
#include "drops/DropsTestMedia.h"
#include "import/ImportProgressWindow.h"
#include "import/ImportWindow.h"
#include "library/LibrarySearchTestDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "platform/Seam.h"
#include "playback/AVEngine.h"
#include "support/KeyToFocus.h"
#include "support/WaitUntil.h"
#include "tools/ImportProgress.h"
#include "tools/wait1.h"

namespace {

struct ImportOpenLock : encodedecode::PreferencesServiceDefaults {
    bool isAdminModeElseShowLogin() override { return true; }
};

class FormImportWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zuDbMod::setZuData(std::make_unique<TestDb>());
        window = std::make_unique<form1>();
        window->catnum = 1;
        window->sortLib = TR::TRbyTitle();
        FormDrops::attach(*window);
        imports = &FormImport::attach(*window);
        window->show();
    }
    void TearDown() override {
        window.reset();
        zuDbMod::setZuData(nullptr);
    }
    // Acts on the Import window as soon as it shows (inside its modal loop).
    void whenImportWindowShows(std::function<void(ImportWindow&)> act) {
        auto* poll = new QTimer(window.get());
        QObject::connect(poll, &QTimer::timeout, window.get(), [this, poll, act] {
            ImportWindow& w = imports->importWindow();
            if (!w.isVisible()) return;
            poll->stop();
            poll->deleteLater();
            act(w);
            // A key the window does not take leaves it open: it is hidden after a while,
            // so that the test fails instead of waiting.
            QTimer::singleShot(10000, &w, [&w] { w.hide(); });
        });
        poll->start(5);
    }
    ImportOpenLock lock;
    ScopedSeam<encodedecode::PreferencesService> lockSeam{&lock};
    std::unique_ptr<form1> window;
    FormImport* imports = nullptr;
};

TEST_F(FormImportWindowTest, DroppedFilesTakeTheCategoryChosenInTheDropLayout) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Station IDs");
    const QString file = dir.path() + "/Station IDs/id.wav";
    ASSERT_TRUE(writeDropsTone(file, 1));
    EXPECT_EQ(&Seam<DropImportOptions>::get(), static_cast<DropImportOptions*>(imports));

    bool dropLayout = false;
    whenImportWindowShows([&](ImportWindow& w) {
        dropLayout = w.height() == 130;
        w.ImportCategory()->setCurrentIndex(3);  // Same as Parent Folder
        keytofocus::press(w, Qt::Key_Return);
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);

    ASSERT_TRUE(waitUntil([] { return zuDbMod::zuData().trackCount() == 1; }, 30000));
    EXPECT_TRUE(dropLayout);
    const auto r = zuDbMod::zuData().FindRecordByPath(encodedecode::ClassicPath(QFileInfo(file)));
    ASSERT_GT(r, 0);
    EXPECT_EQ(zuDbMod::zuData().categories(r, 0), "Station IDs");
}

struct SaidAlert : encodedecode::AlertServiceDefaults {
    void dialog(const QString& message) override { said << message; }
    QStringList said;
};

// The Folder source runs the quick check of the library first: tracks whose files were
// renamed (a track number put in front) are relinked to them, and the import then finds
// the files held already instead of adding them again.
TEST_F(FormImportWindowTest, TheFolderSourceRelinksMovedFilesInsteadOfAddingThemAgain) {
    QTemporaryDir dir;
    const QString music = dir.path() + "/Music";
    QDir().mkpath(music);
    zuDb& db = zuDbMod::zuData();
    constexpr int kTracks = 20;  // enough for the quick check's sample to meet one
    for (int i = 1; i <= kTracks; ++i) {
        ASSERT_TRUE(writeDropsTone(
            music + QStringLiteral("/%1 Song %2.wav").arg(i, 2, 10, QChar(u'0')).arg(i), 0.1));
        const auto r = db.newRecord();
        db.title(r, 0, QStringLiteral("Song %1").arg(i));
        db.filepath(
            r, 0,
            encodedecode::ClassicPath(QFileInfo(music + QStringLiteral("/Song %1.wav").arg(i))));
    }
    db.libraryChanged(false);
    SaidAlert alert;
    ScopedSeam<encodedecode::AlertService> alertSeam{&alert};

    QString startedIn;
    imports->importWindow().setChooseFolderForTesting([&](QWidget*, const QString& start) {
        startedIn = start;
        return music;
    });
    whenImportWindowShows([](ImportWindow& w) { keytofocus::press(w, Qt::Key_F); });
    emit window->addsong()->MouseUp();
    ASSERT_TRUE(waitUntil([&] { return !alert.said.isEmpty(); }, 30000));
    EXPECT_EQ(alert.said.join(" | ").toStdString(),
              TR::TRThereWasNothingNewToImport_().toStdString());
    EXPECT_EQ(db.trackCount(), kTracks);
    EXPECT_EQ(encodedecode::ZuGetFolderItem(db.filepath(1, 0)).absoluteFilePath(),
              music + "/01 Song 1.wav");
    EXPECT_FALSE(startedIn.isEmpty());
}

// The video window stays closed while an import runs, then takes the mode the Video menu
// shows again.
TEST_F(FormImportWindowTest, AnImportKeepsTheVideoWindowClosedThenPutsTheMenusModeBack) {
    QTemporaryDir dir;
    QAction* withVideo = Menu::instance().item(QStringLiteral("VideoOnWithVideoTrack"));
    ASSERT_NE(withVideo, nullptr);
    const bool wasChecked = withVideo->isChecked();
    withVideo->setCheckable(true);
    withVideo->setChecked(true);
    avengine::host().vidshow = 1;
    std::int64_t during = 0;
    bool done = false;
    autoimport::ImportRequest request;
    request.items = {dir.path()};
    request.suppressDialogs = true;
    imports->AutoImport(request, [&](const autoimport::FolderImportRun::Result&) { done = true; });
    during = avengine::host().vidshow;
    ASSERT_TRUE(waitUntil([&] { return done; }, 30000));
    EXPECT_EQ(during, 2);
    EXPECT_EQ(avengine::host().vidshow, 3);
    withVideo->setChecked(wasChecked);
}

TEST_F(FormImportWindowTest, TheImportButtonOpensTheImportWindow) {
    bool shown = false;
    whenImportWindowShows([&](ImportWindow& w) {
        shown = w.height() == 320;
        keytofocus::press(w, Qt::Key_Escape);
    });
    emit window->addsong()->MouseUp();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(imports->importWindow().isVisible());
}

// While an import shows its progress window the wait window's percentages go to its bar;
// otherwise, and once the main window is gone, the wait window shows them itself.
TEST_F(FormImportWindowTest, TheWaitWindowHandsPercentagesToTheImportProgressWindow) {
    wait1::instance().lastTask.clear();
    EXPECT_FALSE(Seam<ImportProgress>::get().ImportInProgress());  // not made yet
    ImportProgressWindow& progress = imports->progressWindow();
    progress.showme();
    EXPECT_TRUE(Seam<ImportProgress>::get().ImportInProgress());
    wait1::instance().updateProgress(QStringLiteral("Saving Library: 45%"));
    EXPECT_EQ(progress.ProgressBar1()->maximum(), 100);
    EXPECT_EQ(progress.ProgressBar1()->value(), 45);
    EXPECT_NE(wait1::instance().imptext()->text(), QStringLiteral("Saving Library: 45%"));

    progress.hideme();
    wait1::instance().updateProgress(QStringLiteral("Saving Library: 50%"));
    EXPECT_EQ(wait1::instance().imptext()->text(), QStringLiteral("Saving Library: 50%"));
    EXPECT_EQ(progress.ProgressBar1()->value(), 0);

    window.reset();
    EXPECT_FALSE(Seam<ImportProgress>::isInstalled());
}

}  // namespace
