// The video window's title and the full-screen exit warning.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "AVEngineWindowFake.h"
#include "core/UiServicesDouble.h"
#include "playback/VideoExitWarning.h"
#include "support/WaitUntil.h"

namespace {

class VideoTitleTest : public ::testing::Test {
  protected:
    UiServicesDouble ui;
    FakeVideoServices services;
    FakePresentation presentation;
    FakeVideoHost host;
    void TearDown() override { host.hide(); }
};

TEST_F(VideoTitleTest, TitleNamesTheVisiblePlayersRecord) {
    ui.records[7].title = QStringLiteral(" \tTwo  Words\r\n");
    host.fake(0)->record = 7;
    host.lastPlayerVisible = 0;  // before the first shown player: player(0)
    host.updateTitle();
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Video: Two  Words"));

    host.lastPlayerVisible = -1;
    host.updateTitle();
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Video"));

    host.lastPlayerVisible = 1;
    host.fake(1)->record = 123456;  // outside the library
    host.updateTitle();
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Video: "));
}

TEST_F(VideoTitleTest, OutOfProcessPlayerGetsTheTitle) {
    ui.records[3].title = QStringLiteral("Song");
    host.useOutOfProcess(4, 3)->record = 3;
    host.lastPlayerVisible = 4;
    host.updateTitle();
    EXPECT_EQ(host.calls, QStringList({"ipc3.trackTitle Video: Song"}));
}

TEST_F(VideoTitleTest, MissingLibraryKeepsTheTitleAndReports) {
    host.setWindowTitle(QStringLiteral("Video: Old"));
    ui.libraryMissing = true;
    host.lastPlayerVisible = 1;
    host.updateTitle();
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Video: Old"));
    letReporterRun();
    ASSERT_FALSE(ui.reports.empty());
    EXPECT_TRUE(ui.reports.back().line.contains(QStringLiteral("AVEngine.updateTitle")))
        << ui.reports.back().line.toStdString();
}

TEST(VideoExitWarningLayout, TextSizeAndLabelFigures) {
    const std::pair<int, int> sizes[] = {{1920, 24}, {800, 15}, {1279, 15}, {2400, 30}, {5000, 30}};
    for (const auto& [width, size] : sizes)
        EXPECT_EQ(VideoExitWarning::textSize(width), size) << width;

    const VideoExitWarning::Layout l = VideoExitWarning::layoutFor(QSizeF(1920, 1080), 400, 28);
    EXPECT_EQ(l.label, QRectF(740, 526, 440, 42));
    EXPECT_EQ(l.arc, 42);
    EXPECT_EQ(l.baseline, QPointF(760, 554));
}

TEST_F(VideoTitleTest, WarningOnlyWhileShownInFullScreen) {
    host.viewerLeft = 0;
    host.viewerTop = 0;
    host.viewerWidth = 1920;
    host.viewerHeight = 1080;
    host.setGeometry(0, 0, 1920, 1080);

    host.videoFullExitWarning();  // not shown
    EXPECT_EQ(host.exitWarning(), nullptr);
    host.showMe();
    host.videoFullExitWarning();  // no full-screen item checked
    EXPECT_EQ(host.exitWarning(), nullptr);

    services.checked << QStringLiteral("VideoFullScreenZoomCrop");
    host.videoFullExitWarning();
    QPointer<VideoExitWarning> first = host.exitWarning();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->fading());
    // The viewer bounds are screen points; the overlay lies in the window.
    EXPECT_EQ(first->geometry(), QRect(-host.geometry().x(), -host.geometry().y(), 1920, 1080));
    EXPECT_EQ(first->text(), QStringLiteral("Press \u2018Esc\u2019 to exit full screen video."));
    EXPECT_EQ(first->textFont().pixelSize(), 24);
    EXPECT_TRUE(first->textFont().bold());
    const QFontMetricsF fm(first->textFont());
    EXPECT_DOUBLE_EQ(first->layout().label.width(),
                     std::trunc(fm.horizontalAdvance(first->text())) + 40);

    // A second warning replaces the first at once and starts fully visible.
    host.videoFullExitWarning();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(host.exitWarning(), nullptr);
    EXPECT_DOUBLE_EQ(host.exitWarning()->opacity(), 1.0);

    // No viewer bounds: a new overlay takes the place, but nothing is shown.
    QPointer<VideoExitWarning> second = host.exitWarning();
    host.viewerWidth = 0;
    host.viewerHeight = 0;
    host.videoFullExitWarning();
    EXPECT_TRUE(second.isNull());
    ASSERT_NE(host.exitWarning(), nullptr);
    EXPECT_FALSE(host.exitWarning()->isVisible());

    // Hidden again: the latest overlay is left untouched.
    QPointer<VideoExitWarning> third = host.exitWarning();
    host.hideMe();
    host.videoFullExitWarning();
    EXPECT_EQ(host.exitWarning(), third.data());
}

// Full Screen gives its warning at once, while the window still has its small bounds; the
// window manager makes the window full screen only afterwards. The warning then lies over the
// whole window, its label in the middle, not where the small window was.
TEST_F(VideoTitleTest, TheWarningFollowsTheFullScreenBoundsGivenAfterIt) {
    host.setGeometry(100, 120, 320, 240);
    host.showMe();
    ASSERT_TRUE(waitUntil([&] { return host.geometry() == QRect(100, 120, 320, 240); }, 30000));
    host.viewerLeft = 100;
    host.viewerTop = 120;
    host.viewerWidth = 320;
    host.viewerHeight = 240;
    services.checked << QStringLiteral("VideoFullScreen");
    host.videoFullExitWarning();
    QPointer<VideoExitWarning> warning = host.exitWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->geometry(), QRect(0, 0, 320, 240));

    // The window's new bounds come later (here from a size of the window's own, as the
    // window manager's full-screen bounds come on the desktop).
    host.ChangeVidSize(4, 1280, 720);
    EXPECT_TRUE(waitUntil(
        [&] { return warning && host.width() == 1280 && warning->geometry() == host.rect(); },
        30000))
        << (warning ? warning->geometry().width() : -1) << " of " << host.width();
    ASSERT_NE(warning, nullptr);
    EXPECT_DOUBLE_EQ(warning->layout().label.center().x(), 640);
    EXPECT_NEAR(warning->layout().label.center().y(), 360, 20);
    EXPECT_TRUE(warning->fading());
}

}  // namespace
