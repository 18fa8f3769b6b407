// The keys the main window's two lists pass on, sent as key events to the lists of the real
// window: Delete removes the playlist's selected rows, Command and Option with the arrows
// move playlist rows, plain left and right arrows move between the lists, typed letters
// gather the type-ahead text whose search selects the first row that fits, and Space first
// is no search text.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <memory>
#include <optional>

#include "../../library/LibrarySearchTestDb.h"
#include "controls/Timer.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDbMod.h"
#include "mainwindow/form1.h"
#include "mainwindow/onair/MainLoopWindow.h"
#include "mainwindow/playlist/FormPlaylistCommands.h"
#include "mainwindow/playlist/FormPlaylistNeighbours.h"
#include "platform/Seam.h"
#include "support/WaitUntil.h"

namespace {

// The event loop comes round twice, as it does between two keys typed by hand: input that
// queued behind a handled key is dropped until then.
void settle() {
    for (int round = 0; round < 2; ++round) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

bool press(ZuList& list, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, mods, text);
    event.ignore();
    QCoreApplication::sendEvent(&list, &event);
    settle();
    return event.isAccepted();
}

void type(ZuList& list, const QString& text) {
    for (const QChar c : text) press(list, Qt::Key_unknown, {}, QString(c));
}

class ListKeysWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto db = std::make_unique<TestDb>();
        for (const char* title : {"Alpha", "Bravo", "Brown Sugar", "Charlie", "Delta"})
            records.push_back(db->add({.title = title, .artist = "Someone"}));
        zuDbMod::setZuData(std::move(db));
        window = std::make_unique<form1>();
        library = window->cLibrary()->list();
        playlist = window->cPlaylist()->list();
        for (const auto r : records) {
            library->addRow(r, false);
            playlist->addRow(r, false);
        }
    }
    void TearDown() override {
        neighboursSeam.reset();
        window.reset();
    }
    void focus(int pane) {
        cPlaylistControl* control = pane == 1 ? window->cLibrary() : window->cPlaylist();
        control->list_GotFocus(control->list());
    }
    QStringList playlistTitles() const {
        QStringList titles;
        for (int row = playlist->cueOffset + 1; row <= playlist->listCount; ++row)
            titles << zuDbMod::zuData().title(playlist->recordAt(row), 0);
        return titles;
    }

    std::vector<std::int64_t> records;
    std::unique_ptr<form1> window;
    // The selection flash as the program has it, where a test installs it.
    FormPlaylistNeighbours neighbours{[this] { return window.get(); }};
    std::optional<ScopedSeam<PlaylistNeighbours>> neighboursSeam;
    ZuList* library = nullptr;
    ZuList* playlist = nullptr;
};

TEST_F(ListKeysWindowTest, DeleteRemovesThePlaylistsSelectedRows) {
    neighboursSeam.emplace(&neighbours);
    focus(2);
    playlist->listIndex(true, 3);
    EXPECT_TRUE(press(*playlist, Qt::Key_Delete));  // the row goes once its flash has shown it
    EXPECT_TRUE(waitUntil(
        [&] {
            return playlistTitles() == QStringList{"Alpha", "Bravo", "Charlie", "Delta"};
        },
        30000));
    EXPECT_TRUE(press(*playlist, Qt::Key_Backspace));  // the cursor row went: nothing selected
    EXPECT_EQ(playlist->cueCount(), 4);
    // In the library, Delete starts the removal timer (the removal asks first).
    focus(1);
    library->listIndex(true, 2);
    EXPECT_TRUE(press(*library, Qt::Key_Delete));
    EXPECT_EQ(window->mydeltimer()->mode(), Timer::Single);
    window->mydeltimer()->setMode(Timer::Off);
}

TEST_F(ListKeysWindowTest, CommandAndOptionArrowsMovePlaylistRows) {
    focus(2);
    playlist->listIndex(true, 2);
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        const char* first;
        int cursor;
    } steps[] = {
        {Qt::Key_Down, Qt::ControlModifier, "Alpha", 3},  // Bravo one down
        {Qt::Key_Up, Qt::ControlModifier, "Alpha", 2},    // and back
        {Qt::Key_Down, Qt::AltModifier, "Alpha", 5},      // to the bottom
        {Qt::Key_Up, Qt::AltModifier, "Bravo", 1},        // to the top
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(press(*playlist, s.key, s.mods));
        EXPECT_EQ(playlistTitles().front(), QString::fromLatin1(s.first));
        EXPECT_EQ(playlist->listIndex(), s.cursor);
    }
    EXPECT_EQ(playlistTitles(), (QStringList{"Bravo", "Alpha", "Brown Sugar", "Charlie", "Delta"}));
}

TEST_F(ListKeysWindowTest, ArrowsMoveBetweenTheListsAndTheCursorArrives) {
    focus(1);
    EXPECT_TRUE(press(*library, Qt::Key_Right));
    EXPECT_EQ(playlist->listIndex(), 1);
    focus(2);
    EXPECT_TRUE(press(*playlist, Qt::Key_Left));
    EXPECT_EQ(library->listIndex(), 1);
}

TEST_F(ListKeysWindowTest, TypeAheadSelectsTheFirstRowThatFits) {
    focus(1);
    library->listIndex(true, 1);
    type(*library, QStringLiteral("br"));
    EXPECT_EQ(window->jumpSearch, QStringLiteral("br"));
    EXPECT_EQ(window->jumpSearchTimer()->mode(), Timer::Single);
    EXPECT_EQ(library->listIndex(), 1);  // the search waits for the timer
    window->playlistCommands_->keys.jumpSearchTimer_Action();
    EXPECT_EQ(library->listIndex(), 2);
    type(*library, QStringLiteral("ow"));
    window->playlistCommands_->keys.jumpSearchTimer_Action();
    EXPECT_EQ(library->listIndex(), 3);  // "brow": Brown Sugar
    // Nothing fits: the last row.
    window->jumpSearch = QStringLiteral("zz");
    window->playlistCommands_->keys.jumpSearchTimer_Action();
    EXPECT_EQ(library->listIndex(), 5);
    EXPECT_EQ(window->jumpSearchTimer()->mode(), Timer::Off);
}

TEST_F(ListKeysWindowTest, SpaceFirstIsNoSearchTextButLaterIs) {
    focus(2);
    window->jumpSearch.clear();
    EXPECT_TRUE(press(*playlist, Qt::Key_Space, {}, QStringLiteral(" ")));
    EXPECT_TRUE(window->jumpSearch.isEmpty());
    EXPECT_EQ(window->jumpSearchTimer()->mode(), Timer::Off);
    type(*playlist, QStringLiteral("b "));
    EXPECT_EQ(window->jumpSearch, QStringLiteral("b "));
}

}  // namespace

namespace {

// The playlist footer once kept its time for minutes while the playlist went on: the main
// loop's five-second job works the caption out afresh on the real window.
TEST_F(ListKeysWindowTest, TheFiveSecondJobRefreshesThePlaylistFooter) {
    playlist->Draw();  // the footer has the count
    window->cPlaylist()->footer()->caption = QStringLiteral("stale");
    window->onAir().fiveSecondJob();
    EXPECT_TRUE(window->cPlaylist()->footer()->caption.startsWith(QStringLiteral("5 items")))
        << window->cPlaylist()->footer()->caption.toStdString();
}

}  // namespace
