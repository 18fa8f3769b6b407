// Size modes of the video window: geometry per mode, the remembered values, the full-screen
// display, the out-of-process hand-on and the moved and resized events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>

#include "AVEngineWindowFake.h"
#include "support/WaitUntil.h"

namespace {

std::string said(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

struct SizeCase {
    const char* name;
    std::int64_t mode, fixedW, fixedH;
    std::int64_t videoW, videoH, ch;
    QSize window;
    QRect view;
};

// Counts the times a window is hidden.
struct HideCount : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++hides;
        return false;
    }
};

class VideoSizeTest : public ::testing::Test {
  protected:
    FakeVideoServices services;
    FakePresentation presentation;
    FakeVideoHost host;
    void SetUp() override { host.lastPlayerVisible = 1; }
    void video(std::int64_t index, std::int64_t w, std::int64_t h, std::int64_t ch = 0) {
        host.fake(index)->width = w;
        host.fake(index)->height = h;
        host.fake(index)->controllerHeight = ch;
    }
};

TEST_F(VideoSizeTest, WindowedModesSizeWindowAndView) {
    const SizeCase cases[] = {
        {"normal", 0, -1, -1, 640, 480, 0, {640, 480}, {0, 0, 640, 480}},
        {"half truncates", 1, -1, -1, 641, 361, 0, {320, 180}, {0, 0, 320, 180}},
        {"double with strip", 2, -1, -1, 320, 240, 16, {640, 480}, {0, 0, 640, 496}},
        {"height 1 is no video", 0, -1, -1, 1000, 1, 0, {320, 240}, {0, 0, 320, 240}},
        {"fixed pillarbox", 4, 1280, 720, 640, 480, 0, {1280, 720}, {160, 0, 960, 720}},
        {"fixed letterbox", 4, 1280, 720, 1920, 804, 0, {1280, 720}, {0, 92, 1280, 536}},
        {"fixed same aspect", 4, 1280, 720, 1920, 1080, 0, {1280, 720}, {0, 0, 1280, 720}},
        // Larger than the 1920 x 1080 display: the window takes what the display holds.
        {"fixed past the display", 4, 2560, 1440, 640, 480, 0, {1920, 1080}, {240, 0, 1440, 1080}},
        {"fixed pillarbox with strip", 4, 1280, 720, 640, 480, 20, {1280, 720}, {160, 0, 960, 740}},
        {"fixed letterbox with strip",
         4,
         1280,
         720,
         1920,
         804,
         20,
         {1280, 720},
         {0, 92, 1280, 556}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        video(1, c.videoW, c.videoH, c.ch);
        host.ChangeVidSize(c.mode, c.fixedW, c.fixedH);
        EXPECT_EQ(host.size(), c.window);
        EXPECT_EQ(host.views[1]->geometry(), c.view);
        EXPECT_EQ(host.viewerWidth, c.window.width());
        EXPECT_EQ(host.viewerHeight, c.window.height());
        EXPECT_FALSE(host.windowFlags() & Qt::FramelessWindowHint);
    }
}

TEST_F(VideoSizeTest, AFixedSizeWindowIsMovedBackOntoItsDisplay) {
    video(1, 1920, 1080);
    host.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    host.setGeometry(1700, 800, 320, 240);  // near the main display's far corner
    host.ChangeVidSize(4, 1280, 720);
    EXPECT_EQ(host.geometry(), QRect(640, 360, 1280, 720));
    host.setGeometry(3000, 900, 320, 240);  // on the second display
    host.ChangeVidSize(4, 1920, 1080);
    EXPECT_EQ(host.geometry(), QRect(1920, 0, 1280, 1024));
}

// Out of a full screen the window system can answer a windowed mode late with a place it was
// asked for before; one that leaves the window past its display's edge is taken back to the
// place the mode gave it, by a move and by a resize alike.
TEST_F(VideoSizeTest, ALateAnswerPastTheDisplaysEdgeGoesBackToTheModesPlace) {
    video(1, 640, 480);
    host.setGeometry(1500, 700, 320, 240);
    host.show();
    host.ChangeVidSize(4, 1280, 720);
    const QRect given = host.geometry();
    ASSERT_EQ(given.size(), QSize(1280, 720));
    ASSERT_TRUE(host.screens.first().contains(given)) << said(given);

    host.setGeometry(QRect(QPoint(0, 0), given.size()));  // the full screen's corner: the
                                                          // title bar above the display
    EXPECT_TRUE(waitUntil([&] { return host.geometry() == given; })) << said(host.geometry());
    host.setGeometry(1500, 700, 1920, 1080);  // the full screen's size at the old place
    EXPECT_TRUE(waitUntil([&] { return host.geometry() == given; })) << said(host.geometry());

    const QRect whole(QPoint(100, 50), given.size());  // a place whole on the display stays
    host.setGeometry(whole);
    EXPECT_TRUE(waitUntil([&] { return host.viewerLeft == whole.left(); }));
    EXPECT_EQ(host.geometry(), whole);
    host.hide();
}

TEST_F(VideoSizeTest, RememberedValuesAndNoChangeModes) {
    video(1, 640, 480);
    host.ChangeVidSize(-1, -1, -1);  // nothing chosen yet: normal size
    EXPECT_EQ(host.size(), QSize(640, 480));

    host.ChangeVidSize(4, 800, 600);
    host.ChangeVidSize(4, -1, 720);  // keeps the width, takes the height
    EXPECT_EQ(host.fixedwidth(), 800);
    EXPECT_EQ(host.fixedheight(), 720);
    EXPECT_EQ(host.size(), QSize(800, 720));

    for (std::int64_t mode : {5, 9}) {
        host.ChangeVidSize(mode, -1, -1);
        video(1, 320, 240);
        host.ChangeVidSize(-1, -1, -1);
        EXPECT_EQ(host.vidsize(), mode);
        EXPECT_EQ(host.size(), QSize(800, 720));
        video(1, 640, 480);
    }
}

TEST_F(VideoSizeTest, FullScreenOnTheChosenDisplay) {
    video(1, 640, 480, 10);
    host.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    for (std::int64_t mode : {3, 6, 7}) {
        host.setGeometry(100, 100, 320, 240);
        host.ChangeVidSize(mode, -1, -1);
        EXPECT_EQ(host.geometry(), QRect(1920, 0, 1280, 1024));
        EXPECT_EQ(host.views[1]->geometry(), QRect(0, 0, 1280, 1034));
        EXPECT_TRUE(host.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(QRect(host.viewerLeft, host.viewerTop, host.viewerWidth, host.viewerHeight),
                  QRect(1920, 0, 1280, 1024));
        EXPECT_FALSE(host.isVisible());  // with two displays visibility is left alone
    }
    // Three displays: the one under the window's corner.
    host.screens << QRect(3200, 0, 1024, 768);
    host.setGeometry(3300, 100, 320, 240);
    host.ChangeVidSize(3, -1, -1);
    EXPECT_EQ(host.geometry(), QRect(3200, 0, 1024, 768));
}

TEST_F(VideoSizeTest, ModesSetThePicturesGravity) {
    video(1, 640, 480);
    host.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    auto* view = static_cast<VideoView*>(host.views[1]);
    const std::pair<std::int64_t, VideoView::Scaling> cases[] = {
        {6, VideoView::Scaling::Stretch}, {0, VideoView::Scaling::Fit},
        {7, VideoView::Scaling::Fill},    {4, VideoView::Scaling::Fit},
        {6, VideoView::Scaling::Stretch}, {3, VideoView::Scaling::Fit}};
    for (const auto& [mode, scaling] : cases) {
        host.ChangeVidSize(mode, 640, 360);
        EXPECT_EQ(view->scaling(), scaling) << mode;
    }
}

TEST(VideoViewScaling, PictureRectPerScaling) {
    const QSizeF picture(1920, 800), view(1280, 720);
    EXPECT_EQ(VideoView::targetRect(picture, view, VideoView::Scaling::Stretch),
              QRectF(0, 0, 1280, 720));
    EXPECT_EQ(VideoView::targetRect(picture, view, VideoView::Scaling::Fit),
              QRectF(0, 93.3333333333333, 1280, 533.3333333333333));
    EXPECT_EQ(VideoView::targetRect(picture, view, VideoView::Scaling::Fill),
              QRectF(-224, 0, 1728, 720));
}

TEST_F(VideoSizeTest, WindowedModeLeavesTheFullScreenCorner) {
    video(1, 640, 480);
    host.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    host.setGeometry(1920, 0, 320, 240);
    host.ChangeVidSize(0, -1, -1);
    EXPECT_EQ(host.geometry().topLeft(), QPoint(1940, 25));
    EXPECT_EQ(host.viewerLeft, 1940);
    EXPECT_EQ(host.viewerTop, 25);

    host.setGeometry(1921, 0, 320, 240);
    host.ChangeVidSize(0, -1, -1);
    EXPECT_EQ(host.geometry().topLeft(), QPoint(1921, 0));

    host.screens = {QRect(0, 0, 1920, 1080)};
    host.setGeometry(0, 0, 320, 240);
    host.ChangeVidSize(0, -1, -1);
    EXPECT_EQ(host.geometry().topLeft(), QPoint(0, 0));
}

TEST_F(VideoSizeTest, FullScreenOnOneDisplayShowsOnlyForACurrentDeckWithVideo) {
    video(1, 640, 480);
    services.checked << QStringLiteral("VideoHideMenubarWhenFull");

    // No current deck: the window stays hidden, in its full-screen state.
    host.ChangeVidSize(3, -1, -1);
    EXPECT_FALSE(host.isVisible());
    EXPECT_TRUE(host.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(presentation.cursorHides, 1);
    EXPECT_FALSE(presentation.modes.contains(3));

    // Always closed: still hidden.
    host.deck = 1;
    host.vidshow = 2;
    host.ChangeVidSize(3, -1, -1);
    EXPECT_FALSE(host.isVisible());
    EXPECT_FALSE(presentation.modes.contains(3));

    host.vidshow = 3;
    host.ChangeVidSize(6, -1, -1);
    EXPECT_TRUE(host.isVisible());
    EXPECT_TRUE(host.showing);
    EXPECT_TRUE(presentation.modes.contains(3));  // menu bar hidden on the one display
    EXPECT_TRUE(waitUntil([&] { return host.views[1]->geometry() == host.rect(); }));

    // Back to a windowed mode: out of full screen, framed, menu bar back; and into full
    // screen again. The shown window changes its frame in place, never hidden: shown again,
    // the window manager would manage it anew and could lose a change asked meanwhile.
    HideCount count;
    host.installEventFilter(&count);
    host.ChangeVidSize(0, -1, -1);
    EXPECT_FALSE(host.windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(host.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(presentation.modes.last(), 0);
    EXPECT_TRUE(waitUntil([&] { return host.size() == QSize(640, 480); }));
    host.ChangeVidSize(7, -1, -1);
    EXPECT_TRUE(host.windowFlags() & Qt::FramelessWindowHint);
    host.ChangeVidSize(4, 800, 600);
    EXPECT_FALSE(host.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(count.hides, 0);
    host.removeEventFilter(&count);
    host.hide();
}

TEST_F(VideoSizeTest, OutOfProcessPlayerGetsTheModeAndTheHostHides) {
    host.useOutOfProcess(1, 0);
    host.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024), QRect(3200, 0, 1024, 768)};
    host.show();
    host.ChangeVidSize(4, 640, 360);
    EXPECT_EQ(host.calls.last(), QStringLiteral("ipc0.ChangeVidSize 4 640 360"));
    EXPECT_EQ(host.viewerWidth, 640);
    EXPECT_EQ(host.viewerHeight, 360);
    EXPECT_FALSE(host.isVisible());

    host.ChangeVidSize(3, -1, -1);
    EXPECT_EQ(QRect(host.viewerLeft, host.viewerTop, host.viewerWidth, host.viewerHeight),
              QRect(3200, 0, 1024, 768));
}

TEST_F(VideoSizeTest, MovesAndResizesKeepTheViewerBounds) {
    video(1, 640, 480);
    host.ChangeVidSize(0, -1, -1);
    host.show();
    host.move(300, 200);
    EXPECT_TRUE(waitUntil([&] {
        return host.viewerLeft == host.geometry().x() && host.viewerTop == host.geometry().y();
    }));

    // A resize from outside is followed by the mode's own geometry.
    host.resize(500, 500);
    EXPECT_TRUE(waitUntil([&] { return host.size() == QSize(640, 480); }));
    EXPECT_EQ(host.viewerWidth, 640);
    EXPECT_EQ(host.viewerHeight, 480);
    EXPECT_EQ(host.Canvas1()->geometry(), host.rect());

    services.overlayExists = true;
    host.move(310, 210);
    EXPECT_TRUE(waitUntil([&] { return services.calls.contains(QStringLiteral("placeOverlay")); }));
    host.hide();
}

}  // namespace
