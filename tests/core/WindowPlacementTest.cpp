// Window placement: the allowances, hero and centred frames, the dock position, restoring
// with the off-screen reset, and the remembered frames in the settings store.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_windowplacement.h"

using namespace encodedecode::placement;

namespace {

// The work area of a 1440 by 825 screen whose top 25 points are taken: it runs from y = 25 to y =
// 825. The expected frames below are worked out from these edges.
const QRect kLaptop(0, 25, 1440, 800);

// With the dock at the bottom the hero frame takes 95% of the width and 98% of the height: 1440
// gives 1368 with 36 left on either side, 800 gives 784. It is centred across but starts at the
// top of the area, so all the spare height lies below it.
TEST(WindowPlacement, HeroAndCentredFramesFollowTheAllowances) {
    EXPECT_EQ(heroFrame(kLaptop, "bottom"), QRect(36, 25, 1368, 784));
    // Plain centring halves the spare room: (1440 - 600) / 2 = 420 and 25 + (800 - 400) / 2 = 225.
    EXPECT_EQ(centredFrame(kLaptop, "bottom", {600, 400}, false), QRectF(420, 225, 600, 400));
    // The high position puts only 0.191 of the spare height above the window: 25 + 400 * 0.191 =
    // 101.4. The result is fractional, hence QRectF and the tolerance.
    const QRectF high = centredFrame(kLaptop, "bottom", {600, 400}, true);
    EXPECT_DOUBLE_EQ(high.left(), 420);
    EXPECT_NEAR(high.top(), 101.4, 1e-9);
    // A tall screen lowers the factor toward one half; the window only shrinks.
    EXPECT_EQ(allowance(QRect(0, 0, 2000, 1694), "hidden"), QSize(1424, 1206));
    // Both sides shrink by one factor on this screen, and the dock changes it: 0.735 with the dock
    // at the left (1470 by 1245) against 0.712 with it hidden (1424 by 1206).
    EXPECT_EQ(allowance(QRect(0, 0, 2000, 1694), "left"), QSize(1470, 1245));
    EXPECT_EQ(centredFrame(kLaptop, "left", {3000, 3000}, false).size(), QSizeF(1411, 784));
}

// The dock is found from the edge where the available area falls short of the screen. A left edge
// at 80 means left, a bottom at 25 + 800 = 825 of 900 means bottom, a right edge at 1360 of 1440
// means right. The 25 points missing at the top count for nothing, so an area short only there
// means hidden.
TEST(WindowPlacement, DockPositionFromTheScreenAndItsAvailableArea) {
    const QRect screen(0, 0, 1440, 900);
    struct Case {
        QRect available;
        const char* dock;
    } cases[] = {
        {{80, 25, 1360, 875}, "left"},
        {{0, 25, 1440, 800}, "bottom"},
        {{0, 25, 1360, 875}, "right"},
        {{0, 25, 1440, 875}, "hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(dockPosition({screen, c.available}), c.dock);
}

// One restore: the connected screens' available areas, the window's frame now, its saved content
// rectangle and the frame to set. An empty expected value means that the window is left where it
// is; an all-zero saved rectangle stands for nothing saved.
struct RestoreCase {
    const char* name;
    QList<QRect> screens;
    QRect current;
    QRect saved;
    bool isMain;
    bool useCurrent;
    bool resizable;
    std::optional<QRectF> expected;
};

// The saved rectangle is content only, so the title bar's 20 points are added above it before the
// frame is judged: a saved top of 44 gives a frame top of 24, one above the area's 25. A frame
// that cannot stay is centred at x = (1440 - 500) / 2 = 470, and its top is 25 + 480 / 2 = 265 for
// the main window or the higher 25 + 480 * 0.191 for another.
TEST(WindowPlacement, RestoreKeepsTheWindowOnAConnectedScreen) {
    const QRect second(1440, 25, 1920, 1055);
    // The edge rows differ by one point: a left of -401 with a width of 500 leaves 99 points on
    // the screen, -400 leaves 100. In the two-screen row the frame is 1100 + 20 = 1120 high, more
    // than even the second screen's 1055, so it fills that area.
    const RestoreCase cases[] = {
        {"saved frame comes back (title bar above the content)",
         {kLaptop},
         {0, 0, 10, 10},
         {200, 120, 500, 300},
         false,
         false,
         true,
         QRectF(200, 100, 500, 320)},
        {"disconnected second screen: centred high on screen 0",
         {kLaptop},
         {0, 0, 10, 10},
         {1600, 200, 500, 300},
         false,
         false,
         true,
         QRectF(470, 25 + (800 - 320) / 5.2356020942408374, 500, 320)},
        {"the main window is centred in the middle",
         {kLaptop},
         {0, 0, 10, 10},
         {1600, 200, 500, 300},
         true,
         false,
         true,
         QRectF(470, 265, 500, 320)},
        {"title bar one point under the menu bar is off",
         {kLaptop},
         {0, 0, 10, 10},
         {200, 44, 500, 300},
         false,
         false,
         true,
         QRectF(470, 25 + (800 - 320) / 5.2356020942408374, 500, 320)},
        {"99 points inside on the left is off",
         {kLaptop},
         {0, 0, 10, 10},
         {-401, 120, 500, 300},
         true,
         false,
         true,
         QRectF(470, 265, 500, 320)},
        {"100 points inside on the left is visible",
         {kLaptop},
         {0, 0, 10, 10},
         {-400, 120, 500, 300},
         true,
         false,
         true,
         QRectF(-400, 100, 500, 320)},
        {"too tall: resizable fills the available area",
         {kLaptop},
         {0, 0, 10, 10},
         {100, 120, 500, 900},
         false,
         false,
         true,
         QRectF(0, 25, 1440, 800)},
        {"too tall: a fixed window only moves",
         {kLaptop},
         {0, 0, 10, 10},
         {100, 120, 500, 900},
         false,
         false,
         false,
         QRectF(0, 25, 500, 920)},
        {"the highest screen it shows on is used",
         {kLaptop, second},
         {0, 0, 10, 10},
         {1400, 120, 500, 1100},
         false,
         false,
         true,
         QRectF(1440, 25, 1920, 1055)},
        {"main window with nothing saved gets the hero frame",
         {kLaptop},
         {50, 50, 300, 200},
         {0, 0, 0, 0},
         true,
         true,
         true,
         QRectF(36, 25, 1368, 784)},
        {"other window with nothing saved keeps its frame",
         {kLaptop},
         {50, 50, 300, 200},
         {0, 0, 0, 0},
         false,
         false,
         true,
         std::nullopt},
        {"the current frame when asked",
         {kLaptop},
         {60, 70, 300, 200},
         {200, 120, 500, 300},
         false,
         true,
         true,
         std::nullopt},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        RestoreInput in;
        in.available = c.screens;
        // The same for each row, because the hero frame's expected size depends on the dock's
        // place.
        in.dock = QStringLiteral("bottom");
        in.currentFrame = c.current;
        in.savedContent = c.saved;
        in.titleBar = 20;
        in.resizable = c.resizable;
        in.isMainWindow = c.isMain;
        in.useCurrentFrame = c.useCurrent;
        const std::optional<QRectF> frame = restoredFrame(in);
        // Must be an ASSERT: it leaves the test when only one side has a value, so that the lines
        // below never read an empty expected frame.
        ASSERT_EQ(frame.has_value(), c.expected.has_value());
        if (!frame) continue;
        // The high position comes from a division, so the corner is compared with a tolerance; the
        // sizes are whole numbers and must match exactly.
        EXPECT_NEAR(frame->left(), c.expected->left(), 1e-9);
        EXPECT_NEAR(frame->top(), c.expected->top(), 1e-9);
        EXPECT_EQ(frame->size(), c.expected->size());
    }
}

TEST(WindowPlacement, RestoreLimitsTheSizeAndLeavesAZeroFrameAlone) {
    RestoreInput in;
    in.available = {kLaptop};
    in.titleBar = 20;
    in.savedContent = {100, 120, 200, 100};
    in.minimum = {400, 300};
    in.maximum = {800, 250};  // a maximum below the minimum wins
    const std::optional<QRectF> frame = restoredFrame(in);
    ASSERT_TRUE(frame);
    // The limits apply to the content, before the title bar is added. The width rises from 200 to
    // the minimum 400; the height ends at the maximum 250 and becomes 250 + 20 = 270 as a frame.
    EXPECT_EQ(frame->toRect(), QRect(100, 100, 400, 270));

    in.currentFrame = frame->toRect();
    EXPECT_FALSE(restoredFrame(in)) << "an equal frame is not set again";

    // A frame at the origin with no height, on a screen without a menu bar, stays as it is.
    in.available = {QRect(0, 0, 1440, 900)};
    in.savedContent = {0, 0, 0, 0};
    in.currentFrame = {0, 0, 200, 0};
    EXPECT_FALSE(restoredFrame(in));
}

// A window of the log window's kind, matched by its class name.
class log1 : public QWidget {
    Q_OBJECT
};

// Gives each test a settings store of its own in a temporary folder and makes it the program's
// current one.
class WindowPositionStore : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    // Runs before the fixture's members are destroyed, so the global pointer is cleared while
    // prefs still exists and never dangles into the next test.
    void TearDown() override {
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the store is closed while its folder is still
    // there.
    std::unique_ptr<ZuPreferences> prefs;
};

// The four numbers hold left, top, width and height in that order. The overload with a list only
// tells which numbers the window's kind uses, the one without writes them, and
// windowPositionPrefsRect reads them back.
TEST_F(WindowPositionStore, AKindSavesItsContentRectangleAndReadsItBackLeniently) {
    log1 window;
    window.setGeometry(412, 130, 640, 480);
    QList<std::int64_t> ids;
    encodedecode::windowPositionPrefs(window, ids);
    EXPECT_EQ(ids, (QList<std::int64_t>{3121, 3122, 3123, 3124}));
    encodedecode::windowPositionPrefs(window);
    EXPECT_EQ(encodedecode::resRead(3121), QStringLiteral("412"));
    EXPECT_EQ(encodedecode::windowPositionPrefsRect(window), QRect(412, 130, 640, 480));

    // Each stored text is read by itself: "412.9" loses its fraction, "-3" stays negative, "wide"
    // counts as 0, and the height is still the 480 written above.
    encodedecode::resWrite(QStringLiteral("412.9"), 3121, {}, true);
    encodedecode::resWrite(QStringLiteral("-3"), 3122, {}, true);
    encodedecode::resWrite(QStringLiteral("wide"), 3123, {}, true);
    EXPECT_EQ(encodedecode::windowPositionPrefsRect(window), QRect(412, -3, 0, 480));

    QWidget other;  // no kind: nothing written, nothing read
    // Filled beforehand, so that a call that emptied the list or added to it would show.
    ids = {7};
    encodedecode::windowPositionPrefs(other, ids);
    EXPECT_EQ(ids, QList<std::int64_t>{7});
    encodedecode::windowPositionPrefs(other);
    EXPECT_EQ(encodedecode::windowPositionPrefsRect(other), QRect(0, 0, 0, 0));
}

// A content rectangle with its frame (a title bar of 20 and borders of 1, 5 below) moved to
// lie whole on the screen that holds most of it.
TEST(WindowPlacement, AWindowPartlyPastAScreensEdgeIsMovedWholeOntoIt) {
    // The frame, not the content, must fit. For content at (0, 660) of 320 by 240 the frame
    // reaches x = -1 and y = 660 + 240 + 5 = 905 on a screen 900 high, so it moves right by 1 and
    // up by 5, to (1, 655). The size is never changed.
    const QMargins frame(1, 20, 1, 5);
    // The second screen is higher, which shows whose edges were used: 1080 - 5 - 480 = 595 is the
    // second one's lowest top for that content.
    const QList<QRect> screens = {QRect(0, 0, 1280, 900), QRect(1280, 0, 1920, 1080)};
    struct Case {
        const char* name;
        QRect content;
        QRect expected;
    } cases[] = {
        {"whole already", {100, 100, 320, 240}, {100, 100, 320, 240}},
        {"its bottom border below the screen", {0, 660, 320, 240}, {1, 655, 320, 240}},
        {"its title bar above the screen", {500, 0, 320, 240}, {500, 20, 320, 240}},
        {"mostly on the second screen", {1250, 900, 640, 480}, {1281, 595, 640, 480}},
        {"larger than its screen: at the top left", {10, 10, 1400, 950}, {1, 20, 1400, 950}},
        {"off every screen: left there", {-5000, 0, 320, 240}, {-5000, 0, 320, 240}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeOnScreen(c.content, frame, screens), c.expected) << c.name;
}

// The function only works out a rectangle and leaves the window alone: each line starts again from
// (10, 20, 300, 40). As zero keeps a value in the absolute form, that form cannot ask for a left
// or top of 0.
TEST(WindowPlacement, BoundsModIsAbsoluteWithZeroKeepingOrRelative) {
    QWidget window;
    window.setGeometry(10, 20, 300, 40);
    EXPECT_EQ(encodedecode::boundsMod(window, 0, 0, 0, 0, true), QRect(10, 20, 300, 40));
    EXPECT_EQ(encodedecode::boundsMod(window, 0, 0, 0, 0, false), QRect(10, 20, 300, 40));
    EXPECT_EQ(encodedecode::boundsMod(window, 240, 0, 60, 0, true), QRect(240, 20, 60, 40));
    EXPECT_EQ(encodedecode::boundsMod(window, 5, -5, 10, 0, false), QRect(15, 15, 310, 40));
}

}  // namespace

#include "WindowPlacementTest.moc"
