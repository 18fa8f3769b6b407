// The main window's playlist pane is its play queue, and the panes and lists reach the
// window through their hosts while it lives.
#include <gtest/gtest.h>

#include <QTextEdit>

#include "../decks/DeckTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "logging/report1.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlists/Form1OpenPlaylists.h"
#include "playback/VideoWindowServices.h"
#include "playlists/pane/loadlist1.h"

namespace {

TEST(PlaylistPaneWiring, ThePlayQueueIsThePlaylistPanesList) {
    UiServicesDouble ui;
    TestLibrary library({DeckTrack{}, DeckTrack{}, DeckTrack{}});
    form1 window;
    ZuList& list = *window.cPlaylist()->list();
    EXPECT_TRUE(list.isPlaylist);
    for (std::int64_t r : {1, 2, 3}) list.addRow(r, false);
    list.cueOffset = 1;
    PlaylistQueue& queue = window.playQueue();
    EXPECT_EQ(queue.rowCount(), 3);
    EXPECT_EQ(queue.rowRecord(2), 2);
    EXPECT_EQ(queue.CuedRecord(1), 2);
    queue.setCueOffset(2);  // a transition moves the list's own cue point
    EXPECT_EQ(list.cueOffset, 2);
    EXPECT_EQ(list.CuedRecord(1), 3);
}

TEST(PlaylistPaneWiring, PanesAndListsReachTheWindowWhileItLives) {
    UiServicesDouble ui;
    TestLibrary library({DeckTrack{}});
    {
        form1 window;
        cPlaylistControl& pane = *window.cPlaylist();
        pane.list()->addRow(1, false);
        pane.list()->listIndex(true, 1);
        pane.list_GotFocus(pane.list());
        EXPECT_EQ(window.ksel, 2);
        EXPECT_EQ(window.multiSelectList, pane.list());
        EXPECT_EQ(window.currentSelectedRecord, 1);
        EXPECT_TRUE(Seam<PlaylistPaneHost>::get().isLeftPane(window.cLibrary()));
        EXPECT_FALSE(Seam<PlaylistPaneHost>::get().isLeftPane(&pane));

        window.currentPlayingRecord = 1;
        window.playlistStarted = true;
        window.movieticks = 12.5;
        EXPECT_EQ(Seam<ZuListHost>::get().currentPlayingRecord(), 1);
        EXPECT_TRUE(Seam<ZuListHost>::get().playlistStarted());
        EXPECT_EQ(Seam<ZuListHost>::get().movieticks(), 12.5);
        window.Requests2()->setValue(true);
        EXPECT_TRUE(Seam<PlaylistPaneHost>::get().requestsViewOn());
        window.addRequest(1);
        EXPECT_TRUE(Seam<ZuListHost>::get().isHighlightedRequest(1));

        // The video window's keys segue through the window's own command.
        window.disableCommandSpaceSegue = true;
        EXPECT_TRUE(Seam<VideoWindowServices>::get().disableCommandSpaceSegue());
        window.playlistStarted = false;
        window.segueClickedTicks = -1000;
        Seam<VideoWindowServices>::get().segway_click();
        EXPECT_NE(window.segueClickedTicks, -1000);  // stamped by a start of the playlist
    }
    // Gone with the window: the defaults answer again.
    EXPECT_FALSE(Seam<ZuListHost>::get().playlistStarted());
    EXPECT_EQ(Seam<PlaylistPaneHost>::get().selection().ksel, 0);
    EXPECT_FALSE(Seam<VideoWindowServices>::get().disableCommandSpaceSegue());
}

}  // namespace

namespace {

// The panes' warning sign opens and closes its report in the shared report window; the
// lists read the open playlists pane's preview.
TEST(PlaylistPaneWiring, TheWarningSignUsesTheReportWindowAndTheListsSeeThePreview) {
    UiServicesDouble ui;
    PlaylistDataFolder folder;
    {
        form1 window;
        cPlaylistControl& pane = *window.cPlaylist();
        report1& report = report1::instance();
        pane.setReportText(QStringLiteral("2 tracks could not be found"));
        pane.ReportWarning_MouseUp();
        EXPECT_TRUE(report.isVisible());
        EXPECT_EQ(report.text(), QStringLiteral("2 tracks could not be found"));
        pane.ReportWarning_MouseUp();
        EXPECT_FALSE(report.isVisible());
        EXPECT_TRUE(report.text().isEmpty()) << "closing empties it";
        pane.ReportWarning_MouseUp();  // closed, it shows the report again
        EXPECT_TRUE(report.isVisible());
        report.close();  // closed by the operator: the sign shows it again at once
        pane.ReportWarning_MouseUp();
        EXPECT_TRUE(report.isVisible());
        // Another part's text in the window: the sign closes the window, it replaces nothing.
        report.tbox()->setPlainText(QStringLiteral("a line of another part"));
        pane.ReportWarning_MouseUp();
        EXPECT_FALSE(report.isVisible());
        EXPECT_TRUE(report.text().isEmpty());

        EXPECT_EQ(Seam<ZuListHost>::get().previewPlaylistName(), QString());  // no pane yet
        makeOpenPlaylists(*window.designFrame(), QRect(0, 0, 200, 300));
        openPlaylists()->previewPlaylistName = QStringLiteral("Morning Drive");
        EXPECT_EQ(Seam<ZuListHost>::get().previewPlaylistName(), QStringLiteral("Morning Drive"));
    }
    EXPECT_FALSE(Seam<PaneReportWindow>::isInstalled());
}

TEST(PlaylistPaneWiring, TheListsTipsFollowThePreferences) {
    UiServicesDouble ui;
    PlaylistDataFolder folder;
    form1 window;
    EXPECT_FALSE(Seam<ZuListHost>::get().enableTagTips());
    PlaylistDataFolder::set(SettingsIds::TagTips, QStringLiteral("1"));
    EXPECT_TRUE(Seam<ZuListHost>::get().enableTagTips());
    // Album artwork is stored inverted, as the preferences' check box writes it: "1" is off.
    PlaylistDataFolder::set(SettingsIds::ShowAlbumArt, QStringLiteral("1"));
    EXPECT_FALSE(Seam<ZuListHost>::get().showAlbumArt());
    PlaylistDataFolder::set(SettingsIds::ShowAlbumArt, QStringLiteral("0"));
    EXPECT_TRUE(Seam<ZuListHost>::get().showAlbumArt());
    PlaylistDataFolder::set(SettingsIds::TagTips, QStringLiteral("0"));
    EXPECT_FALSE(Seam<ZuListHost>::get().enableTagTips());
}

}  // namespace
