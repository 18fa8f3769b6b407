// The visible player's view: one view in the window, the others parked; the ambient
// hand-back; the out-of-process players; the full-screen display.
#include <gtest/gtest.h>

#include "AVEngineWindowFake.h"
#include "core/UiServicesDouble.h"
#include "playback/VideoExitWarning.h"

namespace {

class VideoPlacementTest : public ::testing::Test {
  protected:
    UiServicesDouble ui;
    FakeVideoServices services;
    FakePresentation presentation;
    FakeVideoHost host;
    void SetUp() override {
        host.fake(1)->width = 640;
        host.fake(1)->height = 480;
        host.fake(8)->width = 1280;
        host.fake(8)->height = 720;
        host.vidshow = 3;
    }
    void TearDown() override { host.hide(); }
    bool parked(int i) { return host.views[i]->pos() == QPoint(9999, 9999); }
};

TEST_F(VideoPlacementTest, PreviewNeverTakesTheWindow) {
    host.fake(5)->height = 480;
    host.lastPlayerVisible = 1;
    host.setWindowTitle(QStringLiteral("before"));
    host.showPlayerView(5);
    EXPECT_EQ(host.lastPlayerVisible, 1);
    EXPECT_EQ(host.windowTitle(), QStringLiteral("before"));
    EXPECT_FALSE(host.isVisible());
}

TEST_F(VideoPlacementTest, OnlyTheShownViewStaysInTheWindow) {
    host.views[2]->setGeometry(10, 10, 200, 100);
    host.views[4]->setGeometry(9998, 9999, 200, 100);  // not parked: its left is not 9999
    host.views[6]->setGeometry(9999, 20, 200, 100);    // parked by its left alone
    host.fake(8)->playing = true;

    host.showPlayerView(1);

    EXPECT_EQ(host.lastPlayerVisible, 1);
    EXPECT_EQ(host.views[1]->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(host.Canvas1()->pos(), QPoint(0, 0));
    for (int i : {0, 2, 3, 4, 5, 7, 8, 9, 10}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(parked(i));
    }
    // Moved-out views were collapsed to a 1 × 40 strip first; a parked view is not touched.
    EXPECT_EQ(host.views[2]->size(), QSize(1, 40));
    EXPECT_EQ(host.views[4]->size(), QSize(1, 40));
    EXPECT_EQ(host.views[6]->geometry(), QRect(9999, 20, 200, 100));
    EXPECT_TRUE(host.isVisible());
    EXPECT_TRUE(host.showing);
    EXPECT_EQ(host.fake(8)->stops, 1);  // a deck's video stops the ambient video
}

TEST_F(VideoPlacementTest, ExitWarningOnlyTheFirstTimeAWindowShows) {
    services.checked << QStringLiteral("VideoFullScreen");
    host.vidshow = 2;  // always closed: not shown, the warning stays pending
    host.showPlayerView(1);
    EXPECT_FALSE(host.isVisible());
    EXPECT_FALSE(host.shownFirstESCwarning());
    EXPECT_EQ(host.exitWarning(), nullptr);

    host.vidshow = 3;
    host.showPlayerView(1);
    EXPECT_TRUE(host.shownFirstESCwarning());
    QPointer<VideoExitWarning> first = host.exitWarning();
    ASSERT_NE(first, nullptr);

    host.showPlayerView(1);
    EXPECT_EQ(host.exitWarning(), first.data());  // no second warning
}

TEST_F(VideoPlacementTest, AmbientVideoShowsItselfWithoutStopping) {
    host.showPlayerView(8);
    EXPECT_EQ(host.lastPlayerVisible, 8);
    EXPECT_EQ(host.fake(8)->stops, 0);
    EXPECT_EQ(host.views[8]->geometry(), QRect(0, 0, 1280, 720));

    host.fake(8)->height = 0;  // no video on the ambient player: nothing moves
    host.showPlayerView(8);
    EXPECT_EQ(host.lastPlayerVisible, -1);
    EXPECT_EQ(host.views[8]->geometry(), QRect(0, 0, 1280, 720));
}

TEST_F(VideoPlacementTest, DeckWithoutVideo) {
    host.showPlayerView(1);
    host.fake(1)->height = 0;
    host.fake(8)->height = 0;

    // Ambient stopped: only the deck's view leaves; no player is visible.
    host.showPlayerView(1);
    EXPECT_TRUE(parked(1));
    EXPECT_EQ(host.views[1]->size(), QSize(1, 40));
    EXPECT_EQ(host.lastPlayerVisible, -1);
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Video"));

    // Ambient running: its view takes the window, player 8 starts, visibility unchanged.
    host.fake(8)->height = 720;
    host.views[3]->setGeometry(5, 5, 50, 50);
    services.ambient = true;
    host.hide();
    host.showPlayerView(1);
    EXPECT_EQ(host.lastPlayerVisible, 8);
    EXPECT_EQ(host.fake(8)->plays, 1);
    EXPECT_TRUE(parked(3));
    EXPECT_EQ(host.views[8]->geometry(), QRect(0, 0, 1280, 720));
    EXPECT_FALSE(host.isVisible());
}

TEST_F(VideoPlacementTest, OutOfProcessPlayers) {
    host.helper = true;
    host.useOutOfProcess(4, 3);
    host.ipc[0] = std::make_unique<FakeVideoPlayer>();
    host.ipc[1] = std::make_unique<FakeVideoPlayer>();
    host.helperFound[0] = true;
    host.helperFound[3] = true;  // ipc[1]'s helper never answered

    host.showPlayerView(1);
    EXPECT_EQ(host.calls, QStringList({"ipc0.HideMe false", "ipc3.HideMe false"}));

    // An index served by the out-of-process player takes the no-video road; with the ambient
    // playlist running the ambient view takes the window, and the player is told last.
    host.calls.clear();
    services.ambient = true;
    host.showPlayerView(4);
    EXPECT_EQ(host.lastPlayerVisible, 8);
    EXPECT_EQ(host.calls,
              QStringList({"ipc0.HideMe false", "ipc3.HideMe false", "ipc3.HideMe false"}));
}

TEST_F(VideoPlacementTest, EmptySlotIsReported) {
    host.lastPlayerVisible = 1;
    host.players.erase(2);
    host.showPlayerView(2);
    EXPECT_EQ(host.lastPlayerVisible, -1);
    letReporterRun();
    ASSERT_FALSE(ui.reports.empty());
    EXPECT_TRUE(ui.reports.back().line.contains(QStringLiteral("AVEngine.showPlayerView")));
}

TEST_F(VideoPlacementTest, ZoomOnScreenByDisplayCount) {
    host.setGeometry(100, 100, 320, 240);
    host.screens = {QRect(0, 0, 1920, 1080)};
    EXPECT_EQ(host.zoomOnScreen(), 0);
    host.screens << QRect(1920, 0, 1920, 1080);
    EXPECT_EQ(host.zoomOnScreen(), 1);  // even with the window on the main display
    host.screens << QRect(3840, 0, 1920, 1080);
    host.setGeometry(3840, 100, 320, 240);  // on the shared edge of 1 and 2: the last wins
    EXPECT_EQ(host.zoomOnScreen(), 2);
    host.setGeometry(2000, 100, 320, 240);
    EXPECT_EQ(host.zoomOnScreen(), 1);
    host.setGeometry(100, 100, 320, 240);  // on the main display only
    EXPECT_EQ(host.zoomOnScreen(), 1);
    host.setGeometry(100, 5000, 320, 240);  // off every display
    EXPECT_EQ(host.zoomOnScreen(), 1);
}

}  // namespace
