// Adding tracks from the library pane to the playlist on the window: the selection at the
// end with its category, a missing single track, Add All with a previewed playlist's row
// kinds, the double click's moves, Add Next, and the requests list after adding.
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include "../decks/DeckTestSupport.h"
#include "PlaylistWindowSupport.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

namespace {

// A library with categories (numbered from 2) whose files are all there.
class PlaylistAddDb final : public zuDb {
  public:
    // Slot 1 holds the "*" entry and the names follow it, so {"Pop"} puts Pop in slot 2 and leaves
    // the count at 2. The count is thus the highest number in use, one more than the names passed
    // in.
    void setCategories(const QStringList& names) {
        categoryList_[1] = QStringLiteral("*");
        Index n = 1;
        for (const QString& name : names) categoryList_[static_cast<size_t>(++n)] = name;
        categoryListCount_ = n;
    }
    // True for any index, even for the record whose path the missing-track test breaks. That test
    // therefore depends on a check that goes by the path and not by this answer.
    bool songFileExists(Index) override { return true; }
    bool restrictionsAllowNow(Index) override { return true; }
};

// Installs a library of four tracks that share one real file on disk, then opens a window on it.
// db only borrows: zuDbMod owns the library, so the pointer is of use only until the destructor
// takes the library out.
struct PlaylistAddFixture : ::testing::Test {
    UiServicesDouble ui;
    PlaylistAddDb* db = nullptr;
    QTemporaryFile media;
    std::unique_ptr<form1> window;
    ScriptedPlaylistOperator* answers = nullptr;

    PlaylistAddFixture() {
        auto owned = std::make_unique<PlaylistAddDb>();
        db = owned.get();
        zuDbMod::setZuData(std::move(owned));
        db->setCategories({QStringLiteral("Pop")});
        // A QTemporaryFile has no name until it is opened, so this has to come before fileName()
        // is used for the paths.
        media.open();
        for (int i = 1; i <= 4; ++i) {
            const auto r = db->newRecord();
            db->title(r, 0, QStringLiteral("T%1").arg(r));
            db->filepath(r, 0, media.fileName());
            // Record 4 is the only track in Pop, so a category row that asks for Pop can resolve
            // to nothing but 4. The tests count on that one possible outcome.
            db->categories(r, 0, r == 4 ? QStringLiteral("Pop") : QString());
        }
        window = std::make_unique<form1>();
        answers = &scriptOperator(*window);
        window->currentViewRight = QStringLiteral("playlist");
    }
    ~PlaylistAddFixture() override {
        // The window must go while the library is still installed. Left to the members' own
        // destruction it would go only after this body, when the library has already been taken
        // out.
        window.reset();
        zuDbMod::setZuData(nullptr);
    }
    // Rows count from 1. This only adds to the selection, so a test that needs a different single
    // row has to unselect the earlier one itself.
    void select(ZuList& list, std::initializer_list<int> rows) {
        for (int row : rows) list.setSelected(row, true);
        list.updateSelectionCount();
    }
};

TEST_F(PlaylistAddFixture, AddAppendsTheSelectionWithItsCategoryAndSelectsIt) {
    fillList(libraryList(*window), {1, 2, 3});
    fillList(playlistList(*window), {4});
    select(libraryList(*window), {1, 3});
    // Category 2 is Pop, as setCategories numbers it; the added rows 2 and 3 must carry that name
    // in their meta.
    window->catnum = 2;
    window->add_click();
    ZuList& playlist = playlistList(*window);
    EXPECT_EQ(rowsOf(playlist), (std::vector<std::int64_t>{4, 1, 3}));
    EXPECT_EQ(playlist.rowMeta(2, "category"), "Pop");
    EXPECT_EQ(playlist.rowMeta(3, "category"), "Pop");
    EXPECT_TRUE(playlist.Selected(2) && playlist.Selected(3));
    EXPECT_FALSE(playlist.Selected(1));
    EXPECT_FALSE(window->noAddNow);
}

TEST_F(PlaylistAddFixture, AMissingSingleTrackIsNotAddedAndTheNextAddWorks) {
    db->filepath(2, 0, QStringLiteral("/nowhere/gone.mp3"));
    fillList(libraryList(*window), {1, 2});
    select(libraryList(*window), {2});
    window->add_click();
    EXPECT_EQ(playlistList(*window).listCount, 0);
    EXPECT_FALSE(window->noAddNow);
    // Without this both rows would be selected, and the second add would no longer be that of a
    // single track.
    libraryList(*window).setSelected(2, false);
    select(libraryList(*window), {1});
    window->add_click();
    EXPECT_EQ(rowsOf(playlistList(*window)), std::vector<std::int64_t>{1});
}

TEST_F(PlaylistAddFixture, AddAllResolvesCategoryAndLoadRowsAndKeepsEachRowsMeta) {
    ZuList& preview = libraryList(*window);
    // The three negative records are directive rows. -4 is replaced by a track of the category its
    // meta names, here 4. -5 hands its meta to loadnext and takes no row. -1 is a break and is
    // copied as it stands. So {1, -4, -5, -1} added after {2} gives {2, 1, 4, -1}.
    fillList(preview, {1, -4, -5, -1});
    preview.rowMetaRaw[1] = QStringLiteral("priority\thigh");
    preview.rowMetaRaw[2] = QStringLiteral("Pop");
    preview.rowMetaRaw[3] = QStringLiteral("Evening");
    fillList(playlistList(*window), {2});
    // A row that was there before the add has meta as well, which must stay on row 1 while the new
    // rows get theirs.
    playlistList(*window).rowMetaRaw[1] = QStringLiteral("rules\toff");
    window->addAll_click();
    ZuList& playlist = playlistList(*window);
    EXPECT_EQ(rowsOf(playlist), (std::vector<std::int64_t>{2, 1, 4, -1}));
    EXPECT_EQ(playlist.rowMetaRaw[1], "rules\toff");
    EXPECT_EQ(playlist.rowMetaRaw[2], "priority\thigh");
    EXPECT_EQ(playlist.rowMeta(3, "category"), "Pop");
    EXPECT_EQ(window->loadnext, "Evening");
}

TEST_F(PlaylistAddFixture, AddCopiesNoCategoryOrLoadRowIntoThePlayQueue) {
    ZuList& preview = libraryList(*window);
    preview.allowDupSelection = true;  // the rows decide, so that directive rows can be chosen
    fillList(preview, {-4, -5});
    preview.rowMetaRaw[1] = QStringLiteral("Pop");
    preview.rowMetaRaw[2] = QStringLiteral("Evening");
    select(preview, {1, 2});
    window->add_click();
    EXPECT_EQ(rowsOf(playlistList(*window)), std::vector<std::int64_t>{4});
    EXPECT_EQ(window->loadnext, "Evening");
}

// A directive row selected alone is not resolved, not even -4 with Pop, which does yield track 4
// when it is selected together with another row in the test above.
TEST_F(PlaylistAddFixture, AddOrInsertOfALoneRowThatIsNoTrackPutsNothingIn) {
    ZuList& preview = libraryList(*window);
    preview.allowDupSelection = true;  // the rows decide, so that directive rows can be chosen
    fillList(preview, {-1, -3, -4});
    preview.rowMetaRaw[3] = QStringLiteral("Pop");
    fillList(playlistList(*window), {2});
    const std::pair<const char*, void (form1::*)()> commands[] = {
        {"Add", &form1::add_click}, {"Insert", &form1::addnext_MouseUp}};
    for (const auto& [name, command] : commands) {
        for (int row : {1, 2, 3}) {
            select(preview, {row});
            ((*window).*command)();
            // The list is not refilled between the six runs, so a row let in by one of them would
            // also fail those after it.
            EXPECT_EQ(rowsOf(playlistList(*window)), std::vector<std::int64_t>{2})
                << name << ", row " << row;
            EXPECT_FALSE(window->noAddNow);
            preview.setSelected(row, false);
        }
    }
}

TEST_F(PlaylistAddFixture, ADoubleClickMovesTheSelectionToTheTopOrWithOptionTheBottom) {
    ZuList& playlist = playlistList(*window);
    // The last argument is the cue offset: row 1 counts as played, so the top is row 2. Moving row
    // 4 there gives {1, 4, 2, 3}, and the played row keeps its place.
    fillList(playlist, {1, 2, 3, 4}, 1);
    playlist.rowMetaRaw[4] = QStringLiteral("note\tlast");
    select(playlist, {4});
    window->cPlaylist_DoubleClick();
    EXPECT_EQ(rowsOf(playlist), (std::vector<std::int64_t>{1, 4, 2, 3}));
    EXPECT_EQ(playlist.rowMetaRaw[2], "note\tlast");
    // The moved row has to stay selected, because the second double click selects nothing itself
    // and moves this same row back down.
    EXPECT_TRUE(playlist.Selected(2));
    answers->option = true;
    window->cPlaylist_DoubleClick();
    EXPECT_EQ(rowsOf(playlist), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(playlist.rowMetaRaw[4], "note\tlast");
}

TEST_F(PlaylistAddFixture, AddNextInsertsBeforeTheFirstUpcomingRowAndTakesRequestsOff) {
    ZuList& library = libraryList(*window);
    fillList(library, {4});
    select(library, {1});
    window->addRequest(4);
    window->requestNotes.insert(4, QStringLiteral("For Anna"));
    window->currentSelectedRecord = 4;
    ZuList& playlist = playlistList(*window);
    fillList(playlist, {1, 2, 3}, 1);
    playlist.rowCount = 5;  // rows that fit, as after a paint
    playlist.ScrollPosition = 1;
    playlist.listIndex(true, 2);
    window->addnext_MouseUp();
    EXPECT_EQ(rowsOf(playlist), (std::vector<std::int64_t>{1, 4, 2, 3}));
    // Before the click the index was 2 and the scroll position 1, so both checks show that the
    // insert changed them.
    EXPECT_EQ(playlist.listIndex(), 1);
    EXPECT_EQ(playlist.ScrollPosition, 0);
    // Off the requests list; the note stays for the cue.
    EXPECT_TRUE(window->requests().empty());
    EXPECT_EQ(window->requestNotes.value(4), QStringLiteral("For Anna"));
}

TEST_F(PlaylistAddFixture, AddTakesTheAddedTracksOffTheRequestsList) {
    ZuList& library = libraryList(*window);
    fillList(library, {1, 2});
    select(library, {1, 2});
    // Of the requests 2 and 3 only 2 is among the added tracks, so 3 stays. Track 1 is added
    // without ever having been requested.
    window->addRequest(2);
    window->addRequest(3);
    window->currentSelectedRecord = 2;
    window->add_click();
    EXPECT_EQ(window->requests(), std::vector<std::int64_t>{3});
}

}  // namespace
