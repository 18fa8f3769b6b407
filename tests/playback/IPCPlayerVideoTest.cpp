// Video of the out-of-process player: size and open mode handed to the helper, its window
// shown and hidden by the host's rules, its reports handed back to the host.
#include <gtest/gtest.h>

#include "IPCFakeHelper.h"
#include "playback/IPCPlayerVideoHost.h"

namespace {

using ipctest::FakeHelper;

// Answers the player's questions from plain fields that a test sets, and notes the calls that do
// or report something as strings in one list, so a test checks their order as well as their
// arguments. The questions leave no note, so how often the player asks them does not matter.
class VideoHostDouble : public IPCPlayerVideoHost {
  public:
    std::int64_t vidshow() override { return vid; }
    std::int64_t viewerLeft() override { return left; }
    std::int64_t viewerTop() override { return top; }
    std::int64_t lastPlayerVisible() override { return visible; }
    void showMenuBar(bool show) override { calls << (show ? "menuBar on" : "menuBar off"); }
    int displayCount() override { return displays; }
    void obscureCursor() override { calls << "cursor"; }
    bool videoAlwaysOnChecked() override { return alwaysOn; }
    bool hideMenubarWhenFullChecked() override { return hideBar; }
    bool playlistStarted() override { return started; }
    std::optional<std::int64_t> currentDeckChannel() override { return current; }
    std::optional<std::int64_t> nextDeckChannel() override { return next; }
    void helperWindowHidden() override { calls << "hidden"; }
    void helperWindowMoved(std::int64_t l, std::int64_t t) override {
        calls << QStringLiteral("moved %1 %2").arg(l).arg(t);
    }
    void helperWindowResized(std::int64_t w, std::int64_t h) override {
        calls << QStringLiteral("resized %1 %2").arg(w).arg(h);
    }

    std::int64_t vid = 1, left = 20, top = 40, visible = 0;
    int displays = 1;
    bool alwaysOn = false, hideBar = false, started = false;
    std::optional<std::int64_t> current, next;
    QStringList calls;
};

class IPCVideoTest : public ipctest::PairedPlayerFixture {
  protected:
    // The host goes in before pairing, so the player can already reach it then. Emptying the
    // received data comes last, so that a test takes only what its own calls sent.
    void SetUp() override {
        PairedPlayerFixture::SetUp();
        Seam<IPCPlayerVideoHost>::install(&host);
        pair(helper);
        helper.received.clear();
    }
    // The host is a member of this fixture and dies with it, so the seam must let go of it first.
    void TearDown() override { Seam<IPCPlayerVideoHost>::install(nullptr); }

    VideoHostDouble host;
    FakeHelper helper;
};

TEST_F(IPCVideoTest, SizeModesGoToTheHelperAfterTheOpenMode) {
    struct Case {
        int mode, width, height, displays, vidshow;
        bool hideBar;
        QByteArray wire;
        QStringList calls;
    };
    // Each row expects the vidshow line ahead of any size line. Only mode 4 sends the width and
    // height; modes 0 to 2 drop the 1280 by 720 they are given. Modes 5 and 9 send no size and
    // call nothing on the host. Mode 3 touches the menu bar only with hideBar set, while modes 6
    // and 7 leave it alone even then.
    const Case cases[] = {
        {0, 1280, 720, 1, 1, false, "vidshow\t1\rsizeNormal\t\r", {"menuBar on"}},
        {1, 1280, 720, 1, 3, false, "vidshow\t3\rsizeHalf\t\r", {"menuBar on"}},
        {2, 1280, 720, 1, 1, false, "vidshow\t1\rsizeDouble\t\r", {"menuBar on"}},
        {4, 1280, 720, 1, 1, false, "vidshow\t1\rsizeFixed\t1280\t720\r", {"menuBar on"}},
        {5, 0, 0, 1, 1, false, "vidshow\t1\r", {}},
        {9, 0, 0, 1, 1, false, "vidshow\t1\r", {}},
        {3, 0, 0, 1, 1, true, "vidshow\t1\rsizeFull\t\r", {"cursor", "menuBar off"}},
        {3, 0, 0, 1, 1, false, "vidshow\t1\rsizeFull\t\r", {"cursor"}},
        {6, 0, 0, 2, 1, true, "vidshow\t1\rsizeStretch\t\r", {}},
        {7, 0, 0, 1, 2, true, "vidshow\t2\rsizeZoom\t\r", {}},
    };
    for (const Case& c : cases) {
        host.displays = c.displays;
        host.vid = c.vidshow;
        host.hideBar = c.hideBar;
        // The list grows from call to call; without this a row would also see the calls of the
        // rows before it.
        host.calls.clear();
        player.ChangeVidSize(c.mode, c.width, c.height);
        EXPECT_EQ(helper.take(c.wire), c.wire) << "mode " << c.mode;
        EXPECT_EQ(host.calls, c.calls) << "mode " << c.mode;
    }
}

TEST_F(IPCVideoTest, HideAndShowFollowTheDecksAndTheAlwaysOpenItem) {
    player.ShowMe();
    host.left = 100;
    host.top = -5;
    player.ShowMe();
    // The place is asked for anew on each ShowMe, and a negative top goes out unchanged.
    EXPECT_EQ(helper.take("show\t20\t40\rshow\t100\t-5\r"), "show\t20\t40\rshow\t100\t-5\r");

    player.HideMe(true);
    EXPECT_EQ(helper.take("hide\t\r"), "hide\t\r");
    // The deck now playing keeps its video up once the playlist runs (player index 1: slot 0).
    host.current = 1;
    player.HideMe(false);
    EXPECT_EQ(helper.take("hide\t\r"), "hide\t\r");  // not started yet
    host.started = true;
    player.HideMe(false);
    // With the current deck cleared, the next deck alone has to keep the window.
    host.current.reset();
    host.next = 1;
    player.HideMe(false);
    // Covers both calls above: neither the current nor the next deck's player may be hidden.
    EXPECT_EQ(helper.take(""), "");
    // The next deck is still 1 here, so true hides the window even where false would keep it.
    player.HideMe(true);
    EXPECT_EQ(helper.take("hide\t\r"), "hide\t\r");

    // Always open: the visible player (or none) keeps the window, without a picture.
    host.alwaysOn = true;
    player.setTrackTitle(QStringLiteral("Video: Song"));
    for (std::int64_t visible : {-1, 1}) {
        host.visible = visible;
        player.HideMe(false);
        EXPECT_EQ(helper.take("hidePlayer\t\r"), "hidePlayer\t\r") << visible;
    }
    // Hiding only the picture also cuts the track's name off the title.
    EXPECT_EQ(player.title(), QStringLiteral("Video"));
    host.visible = 4;  // another slot's player is visible: the ordinary rule
    player.HideMe(true);
    EXPECT_EQ(helper.take("hide\t\r"), "hide\t\r");
}

TEST_F(IPCVideoTest, NoBaseSizeForTheHostAndWindowReportsReachIt) {
    helper.say(
        "baseSize\t640\t360\rwindowMoved\t100\t50\rwindowResized\t640\t360\rwindowHidden\t\r");
    // Four reports go in but only three calls come out: the base size stays with the player.
    ASSERT_TRUE(waitUntil([&] { return host.calls.size() == 3; }));
    EXPECT_EQ(host.calls, (QStringList{"moved 100 50", "resized 640 360", "hidden"}));
    EXPECT_EQ(player.reportedBaseWidth(), 640);
    EXPECT_EQ(player.baseWidth(), -1);
    EXPECT_EQ(player.baseHeight(), -1);
    EXPECT_EQ(player.getControllerHeight(), 0);
}

TEST(IPCPlayerSlots, PlayerIndexesMapToSlots) {
    // From 1 to 7 the slot is the index less one, as 4 gives 3. Index 8 shares slot 6 with index
    // 7, and 0, 9 and -1 fall back to slot 0.
    const std::pair<std::int64_t, int> cases[] = {{0, 0}, {1, 0}, {4, 3}, {5, 4},
                                                  {7, 6}, {8, 6}, {9, 0}, {-1, 0}};
    for (const auto& [index, slot] : cases) EXPECT_EQ(IPCPlayer::slotOfIndex(index), slot) << index;
}

}  // namespace
