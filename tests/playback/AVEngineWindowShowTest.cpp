// Showing and hiding the video window: the shown flag, the out-of-process windows, the
// presentation mode, the video reason of the system activities (the machine and the display
// kept awake), the unseen show and the ambient hand-back.
#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include "AVEngineWindowFake.h"
#include "core/UiServicesDouble.h"
#include "core/encodedecode_activity.h"
#include "support/CountingInhibitor.h"
#include "support/WaitUntil.h"

namespace {

class VideoShowTest : public ::testing::Test {
  protected:
    void SetUp() override { encodedecode::setActivityInhibitorForTesting(&desktop); }
    static bool presenting() { return encodedecode::activityHeld(encodedecode::Activities::Video); }
    CountingInhibitor desktop;
    UiServicesDouble ui;
    FakeVideoServices services;
    FakePresentation presentation;
    FakeVideoHost host;
    void TearDown() override {
        host.hide();
        encodedecode::setActivityInhibitorForTesting(nullptr);
    }
};

TEST_F(VideoShowTest, ShowAndHideTheHostWindow) {
    services.overlayOn = true;
    host.showMe();
    EXPECT_TRUE(host.isVisible());
    EXPECT_TRUE(host.showing);
    EXPECT_TRUE(presenting());
    EXPECT_EQ(desktop.reasons, QStringList{"Presenting a video"});
    EXPECT_EQ(desktop.displays, QList<bool>{true});  // the display is kept on too
    EXPECT_EQ(services.calls, QStringList({"placeOverlay", "overlay shown"}));

    services.calls.clear();
    services.overlayExists = true;
    host.ipc[0] = std::make_unique<FakeVideoPlayer>();
    host.ipc[6] = std::make_unique<FakeVideoPlayer>();
    host.hideMe();
    EXPECT_FALSE(host.isVisible());
    EXPECT_FALSE(host.showing);
    EXPECT_FALSE(presenting());
    EXPECT_EQ(services.calls, QStringList({"overlay hidden"}));
    // Every out-of-process control is told, whether in use or not.
    EXPECT_EQ(host.calls, QStringList({"ipc0.HideMe true", "ipc6.HideMe true"}));
    EXPECT_EQ(presentation.modes.last(), 0);
}

// How the window looks at the moment it is shown unseen, read from its own show event.
struct ShownUnseen : QObject {
    struct Look {
        qreal opacity = 1;
        bool offScreen = false;  // shown without a window on the screen
        bool onAScreen = true;   // its frame meets one of the screens
        bool unmanaged = false;  // past the window manager
    };
    std::vector<Look> looks;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* w = static_cast<QWidget*>(watched);
        Look look{w->windowOpacity(), w->testAttribute(Qt::WA_DontShowOnScreen), false,
                  w->windowFlags().testFlag(Qt::BypassWindowManagerHint)};
        for (const QScreen* screen : QGuiApplication::screens())
            look.onAScreen = look.onAScreen || screen->geometry().intersects(w->frameGeometry());
        looks.push_back(look);
        return false;
    }
};

// Shown unseen for one pass of the event loop: where the platform places windows, far off
// every screen and past the window manager, elsewhere with no window on the screen at all,
// transparent either way; then hidden and put back. A window shown on purpose meanwhile stays
// shown, where it belongs, and a window already shown is left as it is.
TEST_F(VideoShowTest, TheUnseenShowLastsOnePassAndPutsTheWindowBack) {
    ShownUnseen seen;
    host.installEventFilter(&seen);
    host.move(40, 60);
    host.viewerLeft = 40;
    host.viewerTop = 60;
    const Qt::WindowFlags flags = host.windowFlags();
    const auto unsetPlacing =
        qScopeGuard([] { AVEngineWindow::setPlacesWindowsForTesting(std::nullopt); });
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "placed" : "not placed");
        AVEngineWindow::setPlacesWindowsForTesting(placed);
        seen.looks.clear();
        host.showUnseenForOnePass();
        ASSERT_EQ(seen.looks.size(), 1u);
        EXPECT_EQ(seen.looks[0].opacity, 0.0);
        EXPECT_EQ(seen.looks[0].offScreen, !placed);
        EXPECT_EQ(seen.looks[0].unmanaged, placed);
        if (placed) {
            EXPECT_FALSE(seen.looks[0].onAScreen);
        }
        EXPECT_FALSE(host.showing);
        ASSERT_TRUE(waitUntil([&] { return !host.isVisible(); }));
        EXPECT_EQ(host.pos(), QPoint(40, 60));
        EXPECT_EQ(QPoint(int(host.viewerLeft), int(host.viewerTop)), QPoint(40, 60));
        EXPECT_EQ(host.windowOpacity(), 1.0);
        EXPECT_FALSE(host.testAttribute(Qt::WA_DontShowOnScreen));
        EXPECT_EQ(host.windowFlags(), flags);

        host.showUnseenForOnePass();
        host.showMe();  // a picture to show before the next pass
        bool passed = false;
        QTimer::singleShot(0, [&] { passed = true; });
        ASSERT_TRUE(waitUntil([&] { return passed; }));
        EXPECT_TRUE(host.isVisible());
        EXPECT_EQ(host.windowOpacity(), 1.0);
        EXPECT_FALSE(host.testAttribute(Qt::WA_DontShowOnScreen));
        EXPECT_EQ(host.windowFlags(), flags);
        EXPECT_EQ(host.pos(), QPoint(40, 60));

        seen.looks.clear();
        host.showUnseenForOnePass();  // already shown
        EXPECT_TRUE(seen.looks.empty());
        EXPECT_EQ(host.windowOpacity(), 1.0);
        host.hideMe();
    }
    host.removeEventFilter(&seen);
}

TEST_F(VideoShowTest, OutOfProcessVisiblePlayerShowsTheHelperWindow) {
    host.useOutOfProcess(1, 0);
    host.lastPlayerVisible = 1;
    host.showMe();
    EXPECT_FALSE(host.isVisible());
    EXPECT_TRUE(host.showing);
    EXPECT_TRUE(presenting());
    EXPECT_EQ(host.calls, QStringList({"ipc0.ShowMe"}));
}

TEST_F(VideoShowTest, MenuBarModes) {
    host.showMenuBar(true);
    EXPECT_EQ(presentation.modes.last(), 0);
    services.appleFullScreenText = QStringLiteral("Exit Full Screen");
    host.showMenuBar(true);
    EXPECT_EQ(presentation.modes.last(), 1);

    // One display: hidden wherever the window is.
    host.viewerLeft = 5000;
    host.showMenuBar(false);
    EXPECT_EQ(presentation.modes.last(), 3);

    // Two displays, the full-screen one to the right: 5 points of slack at its left edge.
    services.appleFullScreenText.clear();
    host.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    host.viewerTop = 100;
    const std::pair<std::int64_t, int> cases[] = {{1916, 0}, {1915, 3}, {3200, 3}, {3199, 0}};
    for (const auto& [left, mode] : cases) {
        host.viewerLeft = left;
        host.showMenuBar(false);
        EXPECT_EQ(presentation.modes.last(), mode) << left;
    }
}

TEST_F(VideoShowTest, PlayerHasVideoByBaseHeight) {
    const std::pair<std::int64_t, bool> cases[] = {{0, false}, {1, false}, {2, true}, {-1, false}};
    for (const auto& [height, has] : cases) {
        host.fake(1)->height = height;
        EXPECT_EQ(host.playerHasVideo(1), has) << height;
    }
    host.players.erase(3);
    EXPECT_FALSE(host.playerHasVideo(3));  // an empty slot counts as no video, reported
    letReporterRun();
    ASSERT_EQ(ui.reports.size(), 1u);
    EXPECT_TRUE(ui.reports[0].line.contains(QStringLiteral("AVEngine.playerHasVideo")));
}

TEST_F(VideoShowTest, HideMainVideoWithoutAmbient) {
    host.lastPlayerVisible = 1;
    host.fake(1)->height = 480;
    host.vidshow = 3;
    host.showMe();
    host.hideMainVideoOrRestartAmbient(false);  // the visible player keeps its video
    EXPECT_TRUE(host.showing);
    host.fake(1)->height = 0;
    host.hideMainVideoOrRestartAmbient(false);
    EXPECT_FALSE(host.showing);

    // Open modes 1 and 2 are left alone, even forced.
    for (std::int64_t mode : {1, 2}) {
        host.vidshow = mode;
        host.showMe();
        host.hideMainVideoOrRestartAmbient(true);
        EXPECT_TRUE(host.showing) << mode;
    }
    host.vidshow = 3;
    host.fake(1)->height = 480;
    host.hideMainVideoOrRestartAmbient(true);
    EXPECT_FALSE(host.showing);
}

TEST_F(VideoShowTest, HideMainVideoRestartsTheAmbientPlayer) {
    services.ambient = true;
    host.fake(8)->height = 720;
    host.fake(8)->width = 1280;

    host.lastPlayerVisible = -1;  // no visible player: nothing
    host.hideMainVideoOrRestartAmbient(false);
    EXPECT_EQ(host.fake(8)->plays, 0);
    EXPECT_FALSE(host.showing);

    host.lastPlayerVisible = 1;  // the deck has lost its video: the ambient video takes over
    host.hideMainVideoOrRestartAmbient(false);
    EXPECT_TRUE(host.showing);
    EXPECT_EQ(host.fake(8)->plays, 1);
    EXPECT_EQ(host.lastPlayerVisible, 8);
}

}  // namespace
