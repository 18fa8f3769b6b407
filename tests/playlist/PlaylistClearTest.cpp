// Clear on the window: which list the button clears, the question and its answers, the
// requests list with and without its notes and highlights.
#include <gtest/gtest.h>

#include "../decks/DeckTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "controls/ZuButton.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "mainwindow/playlist/PlaylistNeighbours.h"

namespace {

// Stands in for the window's neighbours and writes down each ambient clear with its flag, so that
// a call with false reads "ambientClear(0)".
struct RecordedAmbient final : PlaylistNeighboursDefaults {
    QStringList calls;
    void ambientClear(bool noConfirm) override {
        calls << QStringLiteral("ambientClear(%1)").arg(noConfirm);
    }
};

// The member order matters: the library and the ambient seam are in place before the window is
// built, and, as members go in reverse, they outlast it. The scripted answers need the finished
// window and so come last.
struct PlaylistClearFixture : ::testing::Test {
    UiServicesDouble ui;
    TestLibrary library{{DeckTrack{}, DeckTrack{}, DeckTrack{}}};
    RecordedAmbient ambient;
    ScopedSeam<PlaylistNeighbours> ambientSeam{&ambient};
    form1 window;
    ScriptedPlaylistOperator& answers = scriptOperator(window);

    PlaylistClearFixture() {
        fillList(playlistList(window), {1, 2, 3}, 1);
        window.addRequest(2);
        window.requestNotes.insert(2, QStringLiteral("for Sam"));
        // A request leaves traces in three places: the window's list, its notes, and this
        // highlight, which is kept in the library. The requests test checks each of them.
        library.db().requestHilite(2, 0, true);
        window.currentViewRight = QStringLiteral("playlist");
    }
};

TEST_F(PlaylistClearFixture, TheButtonClearsWhatTheViewsShow) {
    struct Case {
        int ksel;
        bool requestsLit;
        const char* right;
        int playlistRows, requests;
        const char* ambientCall;
    };
    // Focus decides first: with the requests lit, ksel 1 clears them while ksel 2 clears the
    // playlist. Without focus the right view decides, and "folders" clears nothing. The capital in
    // "Playlist" shows that case does not matter.
    const Case cases[] = {
        {1, true, "playlist", 3, 0, ""},  // the focused requests list, not the playlist
        {2, true, "Playlist", 0, 1, ""},
        {0, false, "ambient", 3, 1, "ambientClear(0)"},
        {0, false, "folders", 3, 1, ""},
    };
    for (const Case& c : cases) {
        // Each case starts again from three rows and one request, since the case before may have
        // emptied either list.
        playlistList(window).deleteAllRows(false);
        fillList(playlistList(window), {1, 2, 3}, 1);
        window.removeRequests([](std::int64_t) { return true; });
        window.addRequest(2);
        ambient.calls.clear();
        window.ksel = c.ksel;
        window.Requests2()->setValue(c.requestsLit);
        window.currentViewRight = QString::fromLatin1(c.right);
        window.clearpl_MouseUp();
        EXPECT_EQ(playlistList(window).listCount, c.playlistRows) << c.ksel << c.right;
        EXPECT_EQ(static_cast<int>(window.requests().size()), c.requests) << c.ksel << c.right;
        EXPECT_EQ(ambient.calls.join(""), QString::fromLatin1(c.ambientCall));
    }
}

TEST_F(PlaylistClearFixture, ClearAsksAndEmptiesEveryRowAndTheNextPlaylistToLoad) {
    window.loadnext = QStringLiteral("Evening");
    window.cPlaylist()->setPlaylistName(QStringLiteral("Morning"));
    // The refused pass comes first, so that the same three rows are there for the accepted one.
    answers.answer = false;
    window.clearplaylist(false, true);
    EXPECT_EQ(answers.asked, QStringList{TR::TRAreYouSureYouWantToClearThePlaylist_() + " [" +
                                         TR::TRClear() + "]"});
    EXPECT_EQ(playlistList(window).listCount, 3);
    answers.answer = true;
    window.clearplaylist(false, true);
    EXPECT_EQ(playlistList(window).listCount, 0);  // the played row too
    EXPECT_EQ(playlistList(window).cueOffset, 0);
    EXPECT_TRUE(window.loadnext.isEmpty());
    EXPECT_TRUE(window.cPlaylist()->playlistName().isEmpty());
}

TEST_F(PlaylistClearFixture, WithNoUpcomingRowsClearAsksNothingUnlessConfirmationsAreOff) {
    // With the offset at 3 all three rows count as played and none is upcoming. The first call
    // then neither asks nor clears, while the second, with confirmations off, removes the played
    // rows too.
    playlistList(window).cueOffset = 3;
    window.clearplaylist(false, true);
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_EQ(playlistList(window).listCount, 3);
    window.clearplaylist(true, true);
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_EQ(playlistList(window).listCount, 0);
}

TEST_F(PlaylistClearFixture, ClearingRequestsKeepsOrDropsTheNotesAndHighlights) {
    // The first argument skips the question, the second also drops notes and highlights.
    window.clearRequestList(true, false);
    EXPECT_TRUE(window.requests().empty());
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_EQ(window.requestNotes.value(2), "for Sam");
    EXPECT_TRUE(library.db().requestHilite(2, 0));
    // An empty list asks nothing.
    window.clearRequestList(false, true);
    EXPECT_TRUE(answers.asked.isEmpty());
    // Only the request is put back. The note and highlight are still those of the fixture, so the
    // last checks show that this clear removed them.
    window.addRequest(2);
    window.clearRequestList(false, true);
    EXPECT_EQ(answers.asked, QStringList{TR::TRAreYouSureYouWantToClearTheRequestsList_() + " [" +
                                         TR::TRClear() + "]"});
    EXPECT_TRUE(window.requests().empty());
    EXPECT_TRUE(window.requestNotes.isEmpty());
    EXPECT_FALSE(library.db().requestHilite(2, 0));
}

}  // namespace
