// The title overlay on the program as main() builds it: Video > Overlay Options... makes the
// options window and shows it; the video window's questions reach the same window, and the
// overlay is made only once the video window shows video.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "../playback/AVEngineTestSupport.h"
#include "app/menus/Menu.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormVideoTitles.h"
#include "media/titles/VideoTitleOptions.h"
#include "playback/VideoWindowServices.h"
#include "support/ProgramOpening.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

TEST(VideoTitlesProgram, TheMenuShowsTheOptionsAndTheVideoWindowAsksTheSameWindow) {
    qputenv("KELVARA_AUDIO", "null");
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* window = programopening::openAndShow(program);
    ASSERT_NE(window, nullptr);
    FormVideoTitles* titles = FormVideoTitles::of(*window);
    ASSERT_NE(titles, nullptr);
    EXPECT_FALSE(titles->made());

    // The video window asks first: the options are made, hidden, with the overlay off.
    VideoWindowServices& video = Seam<VideoWindowServices>::get();
    EXPECT_FALSE(video.titleOverlayOn());
    ASSERT_TRUE(titles->made());
    VideoTitleOptions& options = titles->options();
    EXPECT_FALSE(options.isVisible());
    video.ShowNowPlayingOverlay();  // no video shows: nothing is made
    EXPECT_FALSE(video.titleOverlayExists());

    ASSERT_TRUE(enableMenuItemsInFront(window));
    QAction* item = Menu::instance().item(QStringLiteral("VideoOverlayOptions"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_TRUE(waitUntil([&] { return options.isVisible(); }, 30000));
    EXPECT_EQ(options.windowTitle(), "Overlay Options");
    // Shown, the options stand above the overlay, which stays above the program's windows.
    EXPECT_TRUE(options.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    options.OverlayOn->click();
    EXPECT_TRUE(video.titleOverlayOn());
    EXPECT_FALSE(video.titleOverlayExists());
    program.finish(0);
}

// The default logo is the icon the build puts beside the program: a first opening stores that
// file as the logo, not "none".
TEST(VideoTitlesProgram, TheDefaultLogoIsTheShippedIcon) {
    const QString shipped =
        QFileInfo(QStringLiteral(KELVARA_PROGRAM)).absolutePath() + QStringLiteral("/resources");
    ASSERT_TRUE(QFileInfo::exists(shipped + QStringLiteral("/Kelvara-Icon.png")));
    // The test program is not the program: it looks where the program's build put the file.
    qputenv("KELVARA_RESOURCES_DIR", shipped.toLocal8Bit());
    TestSettings settings;
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Program program;
    form1* window = programopening::openOnTheNullDevice(program, data);
    ASSERT_NE(window, nullptr);
    FormVideoTitles* titles = FormVideoTitles::of(*window);
    ASSERT_NE(titles, nullptr);
    titles->options();
    const QFileInfo logo =
        encodedecode::ZuGetFolderItem(encodedecode::resRead(VideoTitleOptions::kLogoFile));
    EXPECT_EQ(logo.absoluteFilePath(),
              QFileInfo(shipped + QStringLiteral("/Kelvara-Icon.png")).absoluteFilePath());
    EXPECT_FALSE(QImage(logo.absoluteFilePath()).isNull());
    qunsetenv("KELVARA_RESOURCES_DIR");
    program.finish(0);
}
