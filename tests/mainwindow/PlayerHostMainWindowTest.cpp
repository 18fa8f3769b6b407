// What the player host and its video window read of the main window: the window's switches,
// decks and mixer, and the Video menu's marks as the video modes keep them. The video
// window's side comes with the window; the player host's with the outputs its opening makes.
#include <gtest/gtest.h>

#include <QAction>

#include "../playback/AVEngineTestSupport.h"
#include "MixerTestSupport.h"
#include "app/App.h"
#include "app/VideoModes.h"
#include "app/menus/Menu.h"
#include "controls/ZuKnob.h"
#include "editor/edit1.h"
#include "mainwindow/FormDeckWindow.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/preferences/FormOutputs.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "playback/AVEngineServices.h"
#include "playback/VideoWindowServices.h"

namespace {

class PlayerHostMainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    }
    TestSettings settings;
};

TEST_F(PlayerHostMainWindow, TheVideoWindowReadsTheWindowsSwitchAndDeckOnAir) {
    form1 window;
    VideoWindowServices& video = Seam<VideoWindowServices>::get();
    EXPECT_EQ(video.currentDeckChannel(), std::nullopt);  // no decks yet
    window.decks().makeDecks();
    window.MP3PatchEnabled = true;
    EXPECT_TRUE(video.MP3PatchEnabled());
    EXPECT_EQ(video.currentDeckChannel(), std::optional<std::int64_t>(4));
    window.DeckCurrent = window.ControllerRight;
    EXPECT_EQ(video.currentDeckChannel(), std::optional<std::int64_t>(1));
}

TEST_F(PlayerHostMainWindow, TheEngineServicesAnswerFromTheWindowWhileItsOutputsLive) {
    FakeMixerHost mix;
    form1 window;
    window.mixerWin = new Mixer(mix, window.designFrame());
    window.playlistStarted = true;
    window.MP3PatchEnabled = true;
    mix.mixlevel = 200;
    Seam<AVEngineServices>::get().mixerPanClick(true);
    EXPECT_EQ(window.mixerWin->pan()->value(), 0);  // before the outputs: the defaults
    {
        FormOutputs outputs(window);
        AVEngineServices& engine = Seam<AVEngineServices>::get();
        EXPECT_TRUE(engine.MP3PatchEnabled());
        EXPECT_TRUE(engine.playlistStarted());
        // A player routed on its first use applies the crossfader again.
        engine.mixerPanClick(true);
        EXPECT_EQ(window.mixerWin->pan()->value(), 200);
        // The transfers' heuristic: a live address is a stream, a file to download is not.
        EXPECT_TRUE(engine.isStreamingURL(QStringLiteral(" http://station.example:8000/news")));
        EXPECT_FALSE(engine.isStreamingURL(QStringLiteral("http://station.example/news.mp3")));
        // The editor's preview player, the editor made (hidden) to hold it.
        MyPlayer* editorPlayer = engine.editorPlayer();
        ASSERT_NE(FormEditor::of(window), nullptr);
        EXPECT_EQ(editorPlayer, FormEditor::of(window)->editor().moviePlayer());
        EXPECT_FALSE(FormEditor::of(window)->editor().isVisible());
    }
    EXPECT_FALSE(Seam<AVEngineServices>::get().playlistStarted());
}

TEST_F(PlayerHostMainWindow, TheVideoMenusMarksAreThoseOfTheVideoModes) {
    App app;
    form1 window;
    FormOutputs outputs(window);
    AVEngineServices& engine = Seam<AVEngineServices>::get();
    VideoWindowServices& video = Seam<VideoWindowServices>::get();
    VideoMenuChecks& checks = app.video().checks;

    checks.VideoFullScreen = true;
    checks.VideoHideMenubarWhenFull = true;
    EXPECT_TRUE(engine.hideMenubarWhenFullChecked());
    EXPECT_TRUE(video.menuItemChecked(QStringLiteral("VideoFullScreen")));
    EXPECT_FALSE(video.menuItemChecked(QStringLiteral("VideoFullScreenStretch")));

    // The player host's close of its window checks "open with a video track" only.
    engine.checkVideoModeMenu(1);
    EXPECT_TRUE(engine.videoAlwaysOnChecked());
    engine.checkVideoModeMenu(3);
    EXPECT_FALSE(engine.videoAlwaysOnChecked());
    EXPECT_FALSE(checks.VideoAlwaysOff);
    EXPECT_TRUE(video.menuItemChecked(QStringLiteral("VideoOnWithVideoTrack")));

    // Other items are the shared menu bar's own.
    QAction* close = Menu::instance().item(QStringLiteral("FileCloseWindow"));
    ASSERT_NE(close, nullptr);
    close->setEnabled(false);
    video.enableMenuItem(QStringLiteral("FileCloseWindow"));
    EXPECT_TRUE(close->isEnabled());
    EXPECT_EQ(video.menuItemText(QStringLiteral("FileCloseWindow")), close->text());
}

}  // namespace
