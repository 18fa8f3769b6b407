// The video windows on the program as main() builds it, worked by the keys and clicks Qt
// delivers to them: the overlay options' logo well asks to remove a picture only when it
// shows one, and a full-screen size keeps the video window open under Always Open when no
// video plays.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/menus/Menu.h"
#include "controls/ZuImageWell.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"
#include "support/ModalWatch.h"
#include "support/ShownProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

using VideoWindowsProgram = ShownProgram;

TEST_F(VideoWindowsProgram, TheLogoWellAsksToRemoveOnlyAPictureItShows) {
    ASSERT_TRUE(enableMenuItemsInFront(window_));
    Menu::instance().item(QStringLiteral("VideoOverlayOptions"))->trigger();
    VideoTitleOptions& options = FormVideoTitles::of(*window_)->options();
    ASSERT_TRUE(waitUntil([&] { return options.isVisible(); }, 30000));
    ZuImageWell* logo = options.bugWell;
    // The default logo of this installation is not there: the well is empty.
    EXPECT_FALSE(logo->hasImageFile());
    ModalWatch watch;
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(12, 12));  // the remove corner
    EXPECT_FALSE(watch.seen.contains("Are you sure you want to remove this image?"));

    QTemporaryDir pictures;
    const QString picture = pictures.filePath("logo.png");
    QImage(32, 32, QImage::Format_RGB32).save(picture);
    logo->setImageFile(QFileInfo(picture));
    watch.seen.clear();
    QTest::mouseClick(logo, Qt::LeftButton, {}, QPoint(12, 12));
    EXPECT_TRUE(watch.seen.contains("Are you sure you want to remove this image?"));
    EXPECT_TRUE(logo->hasImageFile()) << "Escape keeps the picture";
}

TEST_F(VideoWindowsProgram, FullScreenKeepsTheWindowOpenUnderAlwaysOpen) {
    AVEngine& video = avengine::host();
    typeMenuKey("VideoAlwaysOn");
    ASSERT_TRUE(waitUntil([&] { return video.isVisible(); }, 30000));
    for (const char* size :
         {"VideoFullScreen", "VideoFullScreenStretch", "VideoFullScreenZoomCrop"}) {
        typeMenuKey(size);
        EXPECT_TRUE(Menu::instance().item(QString::fromLatin1(size))->isChecked()) << size;
        EXPECT_TRUE(video.isVisible()) << size << " with no video playing";
    }
    typeMenuKey("VideoAlwaysOff");
    EXPECT_TRUE(waitUntil([&] { return !video.isVisible(); }, 30000));
    typeMenuKey("VideoFullScreen");
    EXPECT_FALSE(video.isVisible()) << "Always Closed stays closed";
    typeMenuKey("VideoNativeSize");
}

}  // namespace
