// The playlist's whole-list commands on the program as main() builds it: Duplicate Track
// drops the keys that queued while it ran, Remove from Playlist flashes the rows before they
// go (a long removal behind the wait sheet), and Open Playlist gives the keyboard to the
// saved playlists unless the operator types in the library's search field.
#include <QKeyEvent>
#include <QLineEdit>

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

// The auto-repeat of Ctrl+D that waited in the queue while Duplicate ran is dropped, so the
// rows are copied once; a letter typed meanwhile goes into the playlist's type-ahead.
TEST_F(PlaylistButtonsProgram, DuplicateDropsOnlyTheRepeatsQueuedWhileItRan) {
    focus(playlist);
    select({2});
    w->jumpSearch.clear();
    QCoreApplication::postEvent(playlist,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t"));
    QCoreApplication::postEvent(playlist,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, "t"));
    QCoreApplication::postEvent(
        playlist, new QKeyEvent(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, "d", true));
    QTest::keyClick(playlist, Qt::Key_D, Qt::ControlModifier);
    settle();
    releaseModifiers();
    EXPECT_EQ(rows(),
              (std::vector<std::int64_t>{tracks[0], tracks[1], tracks[1], tracks[2], tracks[3]}));
    EXPECT_EQ(w->jumpSearch, QStringLiteral("t"));
    type(Qt::Key_N);
    EXPECT_EQ(w->jumpSearch, QStringLiteral("tn"));
}

// Ctrl+Alt+G held: the playlist starts once, the main loop runs while the key is down, and
// the input that came meanwhile is dropped once it is up.
TEST_F(PlaylistButtonsProgram, TheStartStopKeyHeldTogglesOnceAndDropsOnlyItsRepeats) {
    ASSERT_TRUE(waitUntil(
        [&] { return w->DeckNext->dbRecord() == tracks[0] && w->cueNextStep == 0; }, 10000));
    focus(playlist);
    w->jumpSearch.clear();
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // While G is held: a letter typed, the shortcut's auto-repeat, then G goes up.
    QCoreApplication::postEvent(playlist,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, "t"));
    QCoreApplication::postEvent(playlist,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_G, ctrlAlt, "g", true));
    QCoreApplication::postEvent(playlist,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_G, ctrlAlt, "g"));
    QTest::keyPress(playlist, Qt::Key_G, ctrlAlt);  // returns once the key is up
    EXPECT_FALSE(platform::HeldKeys::instance().isDown(Qt::Key_G));
    EXPECT_TRUE(w->playlistStarted) << "the repeat toggled the playlist back";
    settle();
    releaseModifiers();
    EXPECT_TRUE(w->playlistStarted);
    EXPECT_EQ(w->jumpSearch, QStringLiteral("t")) << "the letter typed meanwhile is taken";
}

// Delete in the playlist: the rows flash first and go when the flash ends.
TEST_F(PlaylistButtonsProgram, RemovedRowsFlashBeforeTheyGo) {
    focus(playlist);
    select({3, 4});
    QTest::keyClick(playlist, Qt::Key_Delete);
    EXPECT_EQ(playlist->listCount, 4) << "the rows show while they flash";
    EXPECT_TRUE(waitUntil([&] { return playlist->listCount == 2; }, 5000));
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
        ASSERT_TRUE(waitUntil([&] { return playlist->listCount == 1; }, 5000));
        EXPECT_EQ(waits.shown, count > 200 ? 1 : 0);
        EXPECT_EQ(waits.hidden, waits.shown);
    }
}

// Open Playlist gives the keyboard to the saved playlists from the playlist, and leaves it in
// the library's search field the operator types in.
TEST_F(PlaylistButtonsProgram, OpenPlaylistGivesTheKeysToTheSavedPlaylistsButNotFromTheSearch) {
    focus(playlist);
    ASSERT_TRUE(pressOpenPlaylist("playlists"));
    ZuListBox* files = openPlaylists()->files();
    EXPECT_TRUE(waitUntil([&] { return files->hasFocus(); }, 5000));
    ASSERT_TRUE(pressOpenPlaylist("library"));

    QLineEdit* search = w->cLibrary()->header()->search()->input();
    // A click into the field opens it with the keyboard.
    QTest::mouseClick(w->cLibrary()->header()->search(), Qt::LeftButton);
    if (!search->hasFocus()) QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return search->hasFocus(); }, 5000));
    ASSERT_TRUE(pressOpenPlaylist("playlists"));
    settle();
    EXPECT_TRUE(search->hasFocus() && search->isVisible())
        << "the operator goes on typing the filter; the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    // Menu > Open... again goes back to the library.
    EXPECT_TRUE(waitUntil(
        [&] {
            if (!leftPaneShows("library"))
                Menu::instance().commands().dispatch(QStringLiteral("PlaylistLoad"));
            return leftPaneShows("library");
        },
        10000));
}

}  // namespace
