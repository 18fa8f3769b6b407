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

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "controls/ZuImageWell.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/AVEngine.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"

namespace {

// Answers any modal window that opens with its Escape, noting its text.
struct ModalWatch {
    QStringList seen;
    QTimer timer;
    ModalWatch() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen << (box ? box->text() : modal->windowTitle());
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        timer.start(20);
    }
};

class VideoWindowsProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("KELVARA_AUDIO", "null");
        ASSERT_TRUE(data_.isValid());
        programopening::useDataFolder(data_);
        window_ = programopening::openAndShow(program_);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(waitUntil([&] { return window_->isVisible(); }, 10000));
    }
    void TearDown() override { program_.finish(0); }
    // A Video menu item chosen through its key, typed into the main window.
    void typeShortcutOf(const char* item) {
        Menu::instance().enableItems();
        QAction* action = Menu::instance().item(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr);
        ASSERT_FALSE(action->shortcut().isEmpty()) << item;
        const QKeyCombination key = action->shortcut()[0];
        window_->activateWindow();
        ASSERT_NE(window_->windowHandle(), nullptr) << window_->isVisible();
        QTest::keyClick(window_->windowHandle(), key.key(), key.keyboardModifiers());
        QApplication::processEvents();
    }

    TestSettings settings_;
    QTemporaryDir data_;
    Program program_;
    form1* window_ = nullptr;
};

TEST_F(VideoWindowsProgram, TheLogoWellAsksToRemoveOnlyAPictureItShows) {
    Menu::instance().enableItems();
    Menu::instance().item(QStringLiteral("VideoOverlayOptions"))->trigger();
    VideoTitleOptions& options = FormVideoTitles::of(*window_)->options();
    ASSERT_TRUE(waitUntil([&] { return options.isVisible(); }, 5000));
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
    typeShortcutOf("VideoAlwaysOn");
    ASSERT_TRUE(waitUntil([&] { return video.isVisible(); }, 5000));
    for (const char* size :
         {"VideoFullScreen", "VideoFullScreenStretch", "VideoFullScreenZoomCrop"}) {
        typeShortcutOf(size);
        EXPECT_TRUE(Menu::instance().item(QString::fromLatin1(size))->isChecked()) << size;
        EXPECT_TRUE(video.isVisible()) << size << " with no video playing";
    }
    typeShortcutOf("VideoAlwaysOff");
    EXPECT_TRUE(waitUntil([&] { return !video.isVisible(); }, 5000));
    typeShortcutOf("VideoFullScreen");
    EXPECT_FALSE(video.isVisible()) << "Always Closed stays closed";
    typeShortcutOf("VideoNativeSize");
}

}  // namespace
