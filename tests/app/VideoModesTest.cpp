// The Video menu's modes: what each passes to the player host, stores and checks, and the
// window modes with the ambient video playlist and the playing deck.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/VideoModes.h"
#include "core/SettingsIds.h"
#include "core/ZuPreferences.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "platform/Seam.h"

namespace {

// Drives VideoModes against two fakes and compares what comes out on three sides: the player host
// calls, the stored setting and the menu checks. FakeOutput writes most calls as text into one
// ordered list, so a test pins both arguments and sequence with a single comparison. FakeWindow
// answers whether the ambient playlist runs and which deck channel plays, and reaches the modes
// through a seam instead of a constructor argument. The fixture puts a fresh settings store behind
// the global accessors, which stored() then reads back. Calls pile up until a test clears them, so
// each step clears the list before the action it checks.
class FakeOutput : public VideoOutput {
  public:
    std::int64_t vidshow() override { return shown; }
    // Kept out of the call list: tests read the mode from shown, and the expected lists hold no
    // entry for it.
    void setVidshow(std::int64_t mode) override { shown = mode; }
    std::int64_t lastPlayerVisible() override { return lastVisible; }
    void ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height) override {
        calls << QStringLiteral("size %1 %2 %3").arg(mode).arg(width).arg(height);
    }
    void showMe() override { calls << "showMe"; }
    // The call is logged before the throw, so a failing hide still shows up in the list.
    void hideMe() override {
        calls << "hideMe";
        if (failHide) throw std::runtime_error("no window");
    }
    void showMenuBar(bool show) override { calls << QStringLiteral("menuBar %1").arg(show); }
    void showPlayerView(std::int64_t index) override {
        calls << QStringLiteral("view %1").arg(index);
    }
    void playPlayer(std::int64_t index) override { calls << QStringLiteral("play %1").arg(index); }
    void stopPlayer(std::int64_t index) override { calls << QStringLiteral("stop %1").arg(index); }
    // With the default of -1 no real channel has video; a test sets videoDeck to 4 to match the
    // channel FakeWindow reports as playing.
    bool playerHasVideo(std::int64_t index) override { return index == videoDeck; }
    void closeWindow() override { calls << "close"; }

    std::int64_t shown = 0;
    std::int64_t lastVisible = -1;
    std::int64_t videoDeck = -1;
    bool failHide = false;
    QStringList calls;
};

class FakeWindow : public VideoModeWindow {
  public:
    bool ambientPlaylistRunning() override { return ambient; }
    std::int64_t playingDeckChannel() override { return 4; }
    void showMainWindow() override { ++shows; }
    bool ambient = false;
    int shows = 0;
};

QString stored(std::int64_t id) { return encodedecode::resRead(id); }

// A settings store of the test's own.
class VideoModesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, with prefs
        // still null.
        ASSERT_TRUE(dir.isValid());
        encodedecode::resetSettingsStoreForTesting();
        prefs = std::make_unique<ZuPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        prefs->Init();
        encodedecode::setZuPrefs(prefs.get());
    }
    void TearDown() override {
        // The global pointer is cleared while prefs still exists; the fixture destroys prefs only
        // after TearDown, and the pointer would dangle.
        encodedecode::setZuPrefs(nullptr);
        encodedecode::resetSettingsStoreForTesting();
    }
    // Declared before prefs, so it is destroyed after it and the folder outlives the object whose
    // file lies in it.
    QTemporaryDir dir;
    std::unique_ptr<ZuPreferences> prefs;
};

}  // namespace

TEST_F(VideoModesTest, EachSizeChoicePassesItsModeStoresItsValueAndChecksItsItem) {
    FakeOutput output;
    VideoModes modes(output);
    struct Case {
        void (VideoModes::*method)();
        const char* size;
        const char* setting;
        bool VideoMenuChecks::*item;  // null: no item checked
    };
    // One VideoModes runs through all rows, so each row also proves that the previous row's check
    // was cleared. Mode 4 serves every fixed size, which is why the stored value has to tell them
    // apart: 320x240 is "4", 640x480 is "5".
    const Case cases[] = {
        {&VideoModes::VideoNativeSizeMethod, "size 0 -1 -1", "0",
         &VideoMenuChecks::VideoNativeSize},
        {&VideoModes::VideoHalfSizeMethod, "size 1 -1 -1", "1", &VideoMenuChecks::VideoHalfSize},
        {&VideoModes::VideoDoubleSizeMethod, "size 2 -1 -1", "2",
         &VideoMenuChecks::VideoDoubleSize},
        {&VideoModes::videoFullScreenAction, "size 3 -1 -1", "3",
         &VideoMenuChecks::VideoFullScreen},
        {&VideoModes::VideoFixedSize320x240Method, "size 4 320 240", "4", nullptr},
        {&VideoModes::VideoFixedSize640x480Method, "size 4 640 480", "5", nullptr},
        {&VideoModes::VideoFixedSize360pMethod, "size 4 640 360", "360p",
         &VideoMenuChecks::VideoFixedSize360p},
        {&VideoModes::VideoFixedSize720pMethod, "size 4 1280 720", "720p",
         &VideoMenuChecks::VideoFixedSize720p},
        {&VideoModes::VideoFixedSize1080pMethod, "size 4 1920 1080", "1080p",
         &VideoMenuChecks::VideoFixedSize1080p},
        {&VideoModes::VideoFullScreenStretchMethod, "size 6 -1 -1", "6",
         &VideoMenuChecks::VideoFullScreenStretch},
        {&VideoModes::VideoFullScreenZoomCropMethod, "size 7 -1 -1", "7",
         &VideoMenuChecks::VideoFullScreenZoomCrop},
    };
    bool VideoMenuChecks::*const sizeItems[] = {
        &VideoMenuChecks::VideoNativeSize,         &VideoMenuChecks::VideoHalfSize,
        &VideoMenuChecks::VideoDoubleSize,         &VideoMenuChecks::VideoFixedSize360p,
        &VideoMenuChecks::VideoFixedSize720p,      &VideoMenuChecks::VideoFixedSize1080p,
        &VideoMenuChecks::VideoFullScreen,         &VideoMenuChecks::VideoFullScreenStretch,
        &VideoMenuChecks::VideoFullScreenZoomCrop,
    };
    for (const Case& c : cases) {
        output.calls.clear();
        (modes.*c.method)();
        EXPECT_EQ(output.calls, QStringList({c.size})) << c.setting;
        EXPECT_EQ(stored(SettingsIds::VideoWindowSize), QString::fromUtf8(c.setting));
        // For a row with a null item the comparison is false for every entry, so all nine items
        // must be unchecked.
        for (bool VideoMenuChecks::*item : sizeItems)
            EXPECT_EQ(modes.checks.*item, item == c.item) << c.setting;
    }

    // Stored values restore their choice; anything else is the video's own size.
    const std::pair<const char*, const char*> restored[] = {{"4", "size 4 320 240"},
                                                            {"720P", "size 4 1280 720"},
                                                            {"7", "size 7 -1 -1"},
                                                            {"", "size 0 -1 -1"},
                                                            {"9", "size 0 -1 -1"}};
    // "720P" gives the same size as the stored "720p", so case does not matter; empty and "9" fall
    // back to mode 0.
    for (const auto& [value, size] : restored) {
        output.calls.clear();
        modes.restoreSize(QString::fromUtf8(value));
        EXPECT_EQ(output.calls, QStringList({size})) << value;
    }
}

TEST_F(VideoModesTest, WindowModesStoreTheirValuesAndFollowTheAmbientPlaylistAndTheDeck) {
    FakeOutput output;
    FakeWindow window;
    // Declared after window, so it goes out of scope first and the seam never outlives the fake it
    // points to.
    ScopedSeam<VideoModeWindow> installed(&window);
    VideoModes modes(output);

    // Always closed stops the ambient picture, and keeps its playlist running.
    window.ambient = true;
    modes.VideoAlwaysOffMethod();
    EXPECT_EQ(output.shown, 2);
    EXPECT_EQ(output.calls, QStringList({"menuBar 1", "hideMe", "stop 8"}));
    EXPECT_EQ(stored(SettingsIds::VideoOutputMode), QStringLiteral("2"));
    EXPECT_TRUE(modes.checks.VideoAlwaysOff);

    // Open when a video plays brings the ambient picture back; stored as "0".
    output.calls.clear();
    modes.videoOnWithVideoTrackMethod();
    // The live mode and the stored value differ here: 3 is shown while "0" is stored, whereas
    // always closed uses 2 for both.
    EXPECT_EQ(output.shown, 3);
    EXPECT_EQ(output.calls, QStringList({"play 8", "view 8"}));
    EXPECT_EQ(stored(SettingsIds::VideoOutputMode), QStringLiteral("0"));
    EXPECT_TRUE(modes.checks.VideoOnWithVideoTrack);
    EXPECT_FALSE(modes.checks.VideoAlwaysOff);

    // Always open restarts the ambient video only when no picture was put in the window.
    output.calls.clear();
    // The fake does not update this when showPlayerView is called, so the earlier "view 8" has to
    // be mirrored by hand.
    output.lastVisible = 8;
    modes.VideoAlwaysOnMethod();
    EXPECT_EQ(output.calls, QStringList({"showMe", "menuBar 1", "showMe"}));
    EXPECT_EQ(stored(SettingsIds::VideoOutputMode), QStringLiteral("1"));

    // Letterbox full screen with the menu bar hidden keeps it hidden.
    output.calls.clear();
    modes.videoFullScreenAction();
    modes.checks.VideoHideMenubarWhenFull = true;
    // Drops the "size 3 -1 -1" that the full screen choice logged, leaving only what always open
    // does.
    output.calls.clear();
    modes.VideoAlwaysOnMethod();
    // Compared with the previous step, "menuBar 1" gives way to a size call with all three
    // arguments at -1.
    EXPECT_EQ(output.calls, QStringList({"showMe", "size -1 -1 -1", "showMe"}));

    // With the deck playing audio and no ambient video the window goes, the main window
    // comes forward (not while the program starts); a deck showing video leaves it alone.
    window.ambient = false;
    output.calls.clear();
    modes.videoOnWithVideoTrackMethod();
    EXPECT_EQ(output.calls, QStringList({"close"}));
    EXPECT_EQ(window.shows, 1);
    // Startup is a global flag, so it is set around this one call and reset at once, before it can
    // affect later steps or tests.
    encodedecode::setStartingup(true);
    modes.videoOnWithVideoTrackMethod();
    encodedecode::setStartingup(false);
    EXPECT_EQ(window.shows, 1);
    // Now equals playingDeckChannel(), so the same method that closed the window above must make
    // no output call.
    output.videoDeck = 4;
    output.calls.clear();
    modes.videoOnWithVideoTrackMethod();
    EXPECT_TRUE(output.calls.isEmpty());
}

TEST_F(VideoModesTest, AFailureInAlwaysClosedLeavesTheOldStoredMode) {
    FakeOutput output;
    VideoModes modes(output);
    // Stores "1" first, so that the check at the end has an old value to find.
    modes.VideoAlwaysOnMethod();
    output.failHide = true;
    // The exception must not leave the method, or the test would fail here. The two checks below
    // pin the order: the live mode is already 2 when the hide throws, and the store, still "1", is
    // written only after it.
    modes.VideoAlwaysOffMethod();  // reported as "App.VideoAlwaysOffMethod"
    EXPECT_EQ(output.shown, 2);
    EXPECT_EQ(stored(SettingsIds::VideoOutputMode), QStringLiteral("1"));
}
