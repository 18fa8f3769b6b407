// Drops on the real main window: the playlist pane takes our row types and files, a record
// dropped on its list lands where the pointer was, files dropped on the window itself are
// imported after the countdown without touching the playlist, and the window's library
// pane is filled by its refill.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "DropsTestMedia.h"
#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "controls/ZuPushButton.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "import/DropReport.h"
#include "import/ImportProgressWindow.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/import/FormImport.h"
#include "support/WaitUntil.h"

namespace {

struct DropsOpenLock : encodedecode::PreferencesServiceDefaults {
    bool isAdminModeElseShowLogin() override { return true; }
};

class FormDropsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<TestDb>();
        for (const char* title : {"Bravo", "Alpha", "Charlie"}) db->add({.title = title});
        db->sortDatabase(-1);
        zuDbMod::setZuData(std::move(db));
        window = std::make_unique<form1>();
        window->catnum = 1;
        window->sortLib = TR::TRbyTitle();
        drops = &FormDrops::attach(*window);
        window->show();
    }
    void TearDown() override {
        window.reset();
        zuDbMod::setZuData(nullptr);
    }
    // A drag enters the target first: the toolkit delivers the drop to the widget that took
    // the drag.
    static void deliver(QWidget& target, const QMimeData& data, QPointF at) {
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &drop);
    }

    DropsOpenLock lock;
    ScopedSeam<encodedecode::PreferencesService> installedLock{&lock};
    std::unique_ptr<form1> window;
    FormDrops* drops = nullptr;
};

TEST_F(FormDropsWindowTest, ThePlaylistPaneTakesRowsAndFiles) {
    EXPECT_EQ(&FormDrops::attach(*window), drops);
    ZuList& list = *window->cPlaylist()->list();
    EXPECT_TRUE(list.isPlaylist);
    EXPECT_EQ(list.dragType, "play");
    EXPECT_EQ(list.acceptedDragTypes, (QStringList{"play", "song", "plst", "path"}));
    EXPECT_EQ(window->cPlaylist()->listFiltered()->acceptedDragTypes,
              (QStringList{"song", "plst"}));
}

TEST_F(FormDropsWindowTest, ARecordDroppedOnThePlaylistLandsUnderThePointer) {
    ZuList& list = *window->cPlaylist()->list();
    list.setRows({1, 2, 3});
    list.rowHeight = 18;
    list.rowSpace = 2;
    list.rowCount = 10;
    deliver(list, *ZuListDrag::rowData("plst", 3), QPointF(10, 25));  // slot 2
    ASSERT_EQ(list.listCount, 4);
    EXPECT_EQ(list.recordAt(2), 3);
    EXPECT_EQ(list.recordAt(3), 2);
}

TEST_F(FormDropsWindowTest, AStreamAddressDroppedOnThePlaylistBecomesAStreamRecord) {
    ZuList& list = *window->cPlaylist()->list();
    QMimeData data;
    data.setUrls({QUrl("http://radio.example:8000/live")});
    deliver(list, data, QPointF(10, 5));
    ASSERT_EQ(list.listCount, 1);
    const auto record = list.recordAt(1);
    EXPECT_EQ(record, 4);
    EXPECT_EQ(zuDbMod::zuData().filepath(record, 0), "http://radio.example:8000/live");
}

TEST_F(FormDropsWindowTest, ASkippedFileIsNamedInTheReportWindow) {
    QTemporaryDir dir;
    QFile(dir.filePath("cover.jpg")).open(QIODevice::WriteOnly);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("cover.jpg"))});
    deliver(*window->cPlaylist()->list(), data, QPointF(10, 5));
    EXPECT_EQ(window->cPlaylist()->list()->listCount, 0);
    EXPECT_EQ(report1::instance().text(),
              QStringLiteral("\n%1\n\ncover.jpg\n").arg(dropreport::kSkippedHeading));
    EXPECT_TRUE(report1::instance().isVisible());
    report1::instance().hide();
}

TEST_F(FormDropsWindowTest, FilesDroppedOnTheWindowAreImportedAfterTheCountdown) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeDropsTone(dir.filePath("one.wav"), 1));
    ASSERT_TRUE(writeDropsTone(dir.filePath("two.wav"), 1));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath("one.wav")),
                  QUrl::fromLocalFile(dir.filePath("two.wav"))});
    deliver(*window, data, QPointF(5, 5));
    EXPECT_EQ(window->DropFolderItemsList.size(), 2);
    EXPECT_NE(window->DropImportTimer()->mode(), Timer::Off);
    ASSERT_TRUE(waitUntil([&] { return zuDbMod::zuData().recordCount() == 5; }));
    ASSERT_TRUE(waitUntil([&] { return !drops->droppedFiles().processing(); }));
    EXPECT_TRUE(window->DropFolderItemsList.isEmpty());
    EXPECT_EQ(window->cPlaylist()->list()->listCount, 0);
}

// Library rows past the last playlist row go in by the playlist's own Add: the tracks it
// adds are taken off the listeners' requests.
TEST_F(FormDropsWindowTest, LibraryRowsDroppedPastTheEndAreAddedByTheAddCommand) {
    window->displaysongs(true);
    ZuList& library = *window->cLibrary()->listVisible();
    ASSERT_EQ(library.listCount, 3);
    const auto first = library.recordAt(1), second = library.recordAt(2);
    library.setSelected(1, true);
    library.setSelected(2, true);
    library.updateSelectionCount();
    window->addRequest(first);
    window->currentSelectedRecord = first;  // as a click on the row gives it
    ZuList& list = *window->cPlaylist()->list();
    list.setRows({3});
    list.rowHeight = 18;
    list.rowSpace = 2;
    list.rowCount = 10;
    deliver(list, *ZuListDrag::rowData("song", first), QPointF(10, 65));  // slot 4, past row 1
    ASSERT_EQ(list.listCount, 3);
    EXPECT_EQ(list.recordAt(2), first);
    EXPECT_EQ(list.recordAt(3), second);
    EXPECT_TRUE(window->requests().empty()) << "the added request is taken off the requests";
}

// A folder dropped on the playlist is imported under the shared progress window, whose
// Cancel, pressed while the files are counted, imports and places nothing.
TEST_F(FormDropsWindowTest, AFolderDropShowsTheProgressWindowAndItsCancelStopsTheImport) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeDropsTone(dir.filePath("one.wav"), 1));
    ASSERT_TRUE(writeDropsTone(dir.filePath("two.wav"), 1));
    ImportProgressWindow& progress = FormImport::attach(*window).progressWindow();
    struct CancelOnShow final : QObject {
        ZuPushButton* cancel = nullptr;
        int shown = 0;
        // The click comes as the window has shown, before the count's answer (posted
        // after it) is taken in.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Show && ++shown == 1)
                QTimer::singleShot(0, this, [this] {
                    // The button's face is the inner button under the pointer.
                    const QPoint middle = cancel->rect().center();
                    QWidget* face = cancel->childAt(middle);
                    QWidget* target = face ? face : cancel;
                    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(cancel, middle));
                });
            return false;
        }
    } watch;
    watch.cancel = progress.waitcancel();
    progress.installEventFilter(&watch);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.path())});
    ZuList& list = *window->cPlaylist()->list();
    deliver(list, data, QPointF(10, 5));
    ASSERT_TRUE(waitUntil([&] { return !drops->playlistDrop().importing(); }));
    progress.removeEventFilter(&watch);
    EXPECT_GE(watch.shown, 1) << "the import shows its progress";
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 3) << "nothing imported";
    EXPECT_EQ(list.listCount, 0);

    // Without Cancel the files are imported and placed.
    deliver(list, data, QPointF(10, 5));
    ASSERT_TRUE(
        waitUntil([&] { return !drops->playlistDrop().importing() && list.listCount == 2; }));
    EXPECT_EQ(zuDbMod::zuData().recordCount(), 5);
}

TEST_F(FormDropsWindowTest, TheLibraryPaneListsTheLibraryInItsOrder) {
    window->displaysongs(true);
    cPlaylistControl& pane = *window->cLibrary();
    EXPECT_EQ(pane.ViewName(), TR::TRLibrary());
    ASSERT_EQ(pane.list()->listCount, 3);
    EXPECT_EQ(zuDbMod::zuData().title(pane.list()->recordAt(1), 0), "Alpha");
    EXPECT_EQ(zuDbMod::zuData().title(pane.list()->recordAt(3), 0), "Charlie");
}

}  // namespace
