// The playlist's whole-list commands on the program as main() builds it: Duplicate Track
// drops the keys that queued while it ran, Remove from Playlist flashes the rows before they
// go (a long removal behind the wait sheet), and Open Playlist gives the keyboard to the
// saved playlists unless the operator types in the library's search field.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "TonesProgram.h"
#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "core/UiServices.h"
#include "decks/Controler.h"
#include "platform/Seam.h"
#include "platform/system/HeldKeys.h"
#include "support/WindowClockAt.h"

namespace {

class PlaylistButtonsProgram : public TonesProgram {
  protected:
    std::vector<std::int64_t> rows() const {
        std::vector<std::int64_t> out;
        for (int row = 1; row <= playlist->listCount; ++row) out.push_back(playlist->recordAt(row));
        return out;
    }
    // The playlist's selection, as clicks would leave it: these rows (counted from 1).
    void select(std::initializer_list<int> selected) {
        playlist->listIndex(true, 0);
        for (int row : selected) playlist->setSelected(row, true);
        playlist->updateSelectionCount();
    }
    bool leftPaneShows(const char* view) const {
        return w->currentView.compare(QLatin1String(view), Qt::CaseInsensitive) == 0;
    }
    // Open Playlist, pressed again until the left pane switches (a switch too soon after the
    // last one is refused).
    bool pressOpenPlaylist(const char* expected) {
        return waitUntil(
            [&] {
                if (!leftPaneShows(expected)) OpenedProgram::press(w->loadlist());
                return leftPaneShows(expected);
            },
            10000);
    }
};

// Duplicate copies the selected row once; a letter made while it ran types nothing once it
// reaches the playlist, and one made after it goes into the type-ahead.
TEST_F(PlaylistButtonsProgram, DuplicateCopiesOnceAndTheKeysMadeMeanwhileActOnNothing) {
    focus(playlist);
    select({2});
    w->jumpSearch.clear();
    WindowClockAt clock(1000);
    QTest::keyClick(playlist, Qt::Key_D, Qt::ControlModifier);  // ends at 1000
    keyFromWindowSystem(playlist, QEvent::KeyPress, Qt::Key_T, 990, "t");
    keyFromWindowSystem(playlist, QEvent::KeyRelease, Qt::Key_T, 995, "t");
    settle();
    releaseModifiers();
    EXPECT_EQ(rows(),
              (std::vector<std::int64_t>{tracks[0], tracks[1], tracks[1], tracks[2], tracks[3]}));
    EXPECT_TRUE(w->jumpSearch.isEmpty());
    keyFromWindowSystem(playlist, QEvent::KeyPress, Qt::Key_N, 1010, "n");
    keyFromWindowSystem(playlist, QEvent::KeyRelease, Qt::Key_N, 1020, "n");
    EXPECT_EQ(w->jumpSearch, QStringLiteral("n"));
}

// Ctrl+Alt+G held: the playlist starts once, the main loop runs while the key is down, and
// the input made meanwhile (a letter, the shortcut's repeat) acts on nothing; the key going
// up ends the wait, and a letter typed after it is taken.
TEST_F(PlaylistButtonsProgram, TheStartStopKeyHeldTogglesOnceAndWhatComesMeanwhileActsOnNothing) {
    ASSERT_TRUE(waitUntil(
        [&] { return w->DeckNext->dbRecord() == tracks[0] && w->cueNextStep == 0; }, 30000));
    focus(playlist);
    w->jumpSearch.clear();
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Made while G is held, handed out by the wait's own runs of the events.
    QTimer::singleShot(0, playlist, [&] {
        keyFromWindowSystem(playlist, QEvent::KeyPress, Qt::Key_T, 0, "t");
        keyFromWindowSystem(playlist, QEvent::KeyRelease, Qt::Key_T, 0, "t");
        keyFromWindowSystem(playlist, QEvent::KeyPress, Qt::Key_G, 0, "g", true, ctrlAlt);
        keyFromWindowSystem(playlist, QEvent::KeyRelease, Qt::Key_G, 0, "g", false, ctrlAlt);
    });
    QTest::keyPress(playlist, Qt::Key_G, ctrlAlt);  // returns once the key is up
    EXPECT_FALSE(platform::HeldKeys::instance().isDown(Qt::Key_G));
    EXPECT_FALSE(platform::HeldKeys::instance().isDown(Qt::Key_T));
    EXPECT_TRUE(w->playlistStarted) << "the repeat toggled the playlist back";
    settle();
    releaseModifiers();
    EXPECT_TRUE(w->playlistStarted);
    EXPECT_TRUE(w->jumpSearch.isEmpty()) << "the letter typed meanwhile was typed";
    type(Qt::Key_N);
    EXPECT_EQ(w->jumpSearch, QStringLiteral("n"));
}

// Delete in the playlist: the rows flash first and go when the flash ends.
TEST_F(PlaylistButtonsProgram, RemovedRowsFlashBeforeTheyGo) {
    focus(playlist);
    select({3, 4});
    QTest::keyClick(playlist, Qt::Key_Delete);
    EXPECT_EQ(playlist->listCount, 4) << "the rows show while they flash";
    EXPECT_TRUE(waitUntil([&] { return playlist->listCount == 2; }, 30000));
    EXPECT_EQ(rows(), (std::vector<std::int64_t>{tracks[0], tracks[1]}));
}

// More than 200 rows go behind the wait sheet; 200 do not need it.
TEST_F(PlaylistButtonsProgram, ALongRemovalShowsTheWaitSheet) {
    struct Waits final : encodedecode::DialogServiceDefaults {
        int shown = 0, hidden = 0;
        void showme(bool) override { ++shown; }
        void hideme() override { ++hidden; }
    } waits;
    const ScopedSeam<encodedecode::DialogService> seam(&waits);
    for (const int count : {200, 201}) {
        SCOPED_TRACE(count);
        waits.shown = waits.hidden = 0;
        playlist->deleteAllRows(false);
        for (int i = 0; i <= count; ++i) playlist->addRow(tracks[std::size_t(i % 4)], false);
        playlist->listIndex(true, 0);
        for (int row = 2; row <= count + 1; ++row) playlist->setSelected(row, true);
        playlist->updateSelectionCount();
        ASSERT_TRUE(
            Menu::instance().commands().dispatch(QStringLiteral("TrackRemovefromPlaylist")));
        ASSERT_TRUE(waitUntil([&] { return playlist->listCount == 1; }, 30000));
        EXPECT_EQ(waits.shown, count > 200 ? 1 : 0);
        EXPECT_EQ(waits.hidden, waits.shown);
    }
}

// Open Playlist gives the keyboard to the saved playlists, from the playlist and from the
// library's search field the operator types in, which collapses.
TEST_F(PlaylistButtonsProgram, OpenPlaylistGivesTheKeysToTheSavedPlaylists) {
    focus(playlist);
    ASSERT_TRUE(pressOpenPlaylist("playlists"));
    ZuListBox* files = openPlaylists()->files();
    EXPECT_TRUE(waitUntil([&] { return files->hasFocus(); }, 30000));
    ASSERT_TRUE(pressOpenPlaylist("library"));

    QLineEdit* search = w->cLibrary()->header()->search()->input();
    // A click into the field opens it with the keyboard.
    QTest::mouseClick(w->cLibrary()->header()->search(), Qt::LeftButton);
    if (!search->hasFocus()) QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return search->hasFocus(); }, 30000));
    ASSERT_TRUE(pressOpenPlaylist("playlists"));
    settle();
    EXPECT_TRUE(files->hasFocus() && search->isHidden())
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    // Menu > Open... again goes back to the library.
    EXPECT_TRUE(waitUntil(
        [&] {
            if (!leftPaneShows("library"))
                Menu::instance().commands().dispatch(QStringLiteral("PlaylistLoad"));
            return leftPaneShows("library");
        },
        30000));
}

}  // namespace
