// Playlist start and stop on the window without a player host: an empty playlist never
// starts, a stop fades the deck on air out and shows the stopped state, and the event
// engine follows the playlist when its setting says so.
#include <gtest/gtest.h>

#include "../decks/DeckTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "app/menus/MenuMainWindow.h"
#include "controls/ZuButton.h"
#include "controls/ZualbumArt.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "decks/Controler.h"
#include "mainwindow/FormDeckWindow.h"

namespace {

struct RecordedEvents final : AutomationSwitchesDefaults {
    bool on = false;
    int switched = 0;
    bool EventsEnable() override { return on; }
    void setEventsEnable(bool value) override {
        on = value;
        ++switched;
    }
};

struct PlaylistStartStopFixture : ::testing::Test {
    UiServicesDouble ui;
    PlaylistDataFolder data;
    TestLibrary library{{DeckTrack{}, DeckTrack{}}};
    form1 window;
    // Over the window's own switches, which it installs with its controls.
    RecordedEvents events;
    ScopedSeam<AutomationSwitches> eventsSeam{&events};

    PlaylistStartStopFixture() { window.decks().makeDecks(); }
    void linkEvents() { data.set(SettingsIds::EventsLinkedToPlaylistStart, "1"); }
};

TEST_F(PlaylistStartStopFixture, AnEmptyPlaylistDoesNotStart) {
    linkEvents();
    window.playstart_click();
    EXPECT_FALSE(window.playlistStarted);
    EXPECT_TRUE(window.cueNextPostAction.isEmpty());
    EXPECT_EQ(events.switched, 0);
}

TEST_F(PlaylistStartStopFixture, AStopFadesTheDeckOnAirOutAndShowsTheStoppedState) {
    fillList(playlistList(window), {1, 2}, 1);
    window.playlistStarted = true;
    window.AutoGainMode = true;
    window.DeckCurrent = window.ControllerLeft;
    const auto c = static_cast<std::size_t>(window.ControllerLeft->Channel);
    window.outvol[c] = 250;
    window.playstart_click();
    EXPECT_FALSE(window.playlistStarted);
    EXPECT_FALSE(window.AutoGainMode);
    EXPECT_EQ(window.fadenow[c], 1);
    EXPECT_EQ(window.fademark[c], -1);
    EXPECT_EQ(window.outvol[c], 250);  // no fade-in ran: the fade starts from the full level
    EXPECT_EQ(window.AlbumArt()->status, 2);
    EXPECT_EQ(playlistList(window).cueOffset, 1);  // the queue stays where it was
    EXPECT_TRUE(window.play()->isEnabled());
}

TEST_F(PlaylistStartStopFixture, EventsGoOffWithTheStopOnlyWhileATrackIsAtTheCuePosition) {
    linkEvents();
    events.on = true;
    fillList(playlistList(window), {-1, 2}, 1);  // a break at the cue position
    window.playlistStarted = true;
    window.playstart_click();
    EXPECT_TRUE(events.on);
    playlistList(window).cueOffset = 2;
    window.playlistStarted = true;
    window.playstart_click();
    EXPECT_FALSE(events.on);
}

}  // namespace
