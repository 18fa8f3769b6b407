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
#include <QUrl>
#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "DropsTestMedia.h"
#include "controls/Timer.h"
#include "controls/ZuList.h"
#include "controls/ZuListDrag.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "import/DropReport.h"
#include "library/zuDbMod.h"
#include "logging/report1.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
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

TEST_F(FormDropsWindowTest, TheLibraryPaneListsTheLibraryInItsOrder) {
    window->displaysongs(true);
    cPlaylistControl& pane = *window->cLibrary();
    EXPECT_EQ(pane.ViewName(), TR::TRLibrary());
    ASSERT_EQ(pane.list()->listCount, 3);
    EXPECT_EQ(zuDbMod::zuData().title(pane.list()->recordAt(1), 0), "Alpha");
    EXPECT_EQ(zuDbMod::zuData().title(pane.list()->recordAt(3), 0), "Charlie");
}

}  // namespace
