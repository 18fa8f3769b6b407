// The enabling pass: automatic enabling by registered handlers, the application's routine
// for the playlist transport, quitting, the submenu items, the front window's routine, and
// the pass run before a shortcut is matched.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "MenuFixture.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/RuntimeException.h"
#include "core/encodedecode_state.h"

namespace {

class MenuEnabling : public MenuFixture, public ::testing::Test {
  protected:
    MenuEnabling() { ApplicationAddMenuHandlers(menu); }
    ~MenuEnabling() override { encodedecode::setQuitnow(false); }
    void addMainWindowHandler(const char* name) {
        menu.commands().addWindowHandler(&window, QString::fromUtf8(name), [] { return true; });
    }
};

TEST_F(MenuEnabling, TransportFollowsThePlaylistState) {
    struct Case {
        const char* state;
        bool started;
        int cueCount;
        bool segue, stop, start, toggle;
    };
    const Case cases[] = {
        {"stopped with rows left", false, 3, true, false, true, true},
        {"running with rows left", true, 3, true, true, false, true},
        {"running on the last row", true, 0, true, true, false, true},
        {"stopped at the end", false, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        mainWindow.started = c.started;
        mainWindow.cueCount = c.cueCount;
        menu.enableItems();
        EXPECT_EQ(enabled("PlaylistSegueAdvance"), c.segue);
        EXPECT_EQ(enabled("PlaylistStopPlaylist"), c.stop);
        EXPECT_EQ(enabled("PlaylistStartPlaylist"), c.start);
        EXPECT_EQ(enabled("PlaylistStartStop"), c.toggle);
    }
}

TEST_F(MenuEnabling, ItemsByAutomaticEnablingAndTheFrontWindow) {
    addMainWindowHandler("PlaylistLoad");
    addMainWindowHandler("PlaylistSave");
    addMainWindowHandler("sortbyTitle");
    addMainWindowHandler("InsertBreakNextPosition");
    QWidget preferences;
    struct Case {
        const char* item;
        bool mainInFront, otherInFront;
    };
    const Case cases[] = {
        // The application's handlers answer in front of any window.
        {"PlaylistAutoseg", true, true},
        {"PlaylistAdd5Random", true, true},
        {"PlaybackUseKeynoteShorcuts", true, true},
        // The main window's automatically enabled items, while it is in front.
        {"PlaylistLoad", true, false},
        {"SortbyTitle", true, false},
        // A submenu's own item follows its items.
        {"PlaylistSortBy", true, false},
        {"PlaylistInsertBreak", true, false},
        // Not automatically enabled: only a routine enables it.
        {"PlaylistSave", false, false},
        // Automatic, but no handler anywhere.
        {"PlaylistShowLog", false, false},
        {"EditSelectAll", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        front = &window;
        menu.enableItems();
        EXPECT_EQ(enabled(c.item), c.mainInFront);
        front = &preferences;
        menu.enableItems();
        EXPECT_EQ(enabled(c.item), c.otherInFront);
    }
}

TEST_F(MenuEnabling, FrontWindowRoutineRunsOnlyInFront) {
    addMainWindowHandler("PlaylistSave");
    menu.commands().setWindowEnabling(&window,
                                      [this] { menu.item("PlaylistSave")->setEnabled(true); });
    menu.enableItems();
    EXPECT_TRUE(enabled("PlaylistSave"));
    QWidget other;
    front = &other;
    menu.enableItems();
    EXPECT_FALSE(enabled("PlaylistSave"));
}

TEST_F(MenuEnabling, NothingIsEnabledByTheApplicationWhileQuitting) {
    mainWindow.started = true;
    mainWindow.cueCount = 5;
    encodedecode::setQuitnow(true);
    menu.enableItems();
    for (const char* name : {"PlaylistSegueAdvance", "PlaylistStopPlaylist",
                             "PlaylistStartPlaylist", "PlaylistStartStop"})
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(MenuEnabling, ARoutineThatFailsLeavesTheRestToTheApplication) {
    menu.commands().setWindowEnabling(&window, [] { throw RuntimeException("broken"); });
    mainWindow.cueCount = 1;
    EXPECT_NO_THROW(menu.enableItems());
    EXPECT_TRUE(enabled("PlaylistStartPlaylist"));
}

// Qt matches shortcuts without asking the menus, so the pass runs on the key's override
// event, which comes before the match.
TEST_F(MenuEnabling, RunsBeforeAShortcutIsMatched) {
    mainWindow.cueCount = 2;
    menu.item("PlaylistStartPlaylist")->setEnabled(false);
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_BracketLeft, Qt::ControlModifier);
    QApplication::sendEvent(&window, &override);
    EXPECT_TRUE(enabled("PlaylistStartPlaylist"));

    mainWindow.cueCount = 0;
    QKeyEvent plain(QEvent::ShortcutOverride, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(&window, &plain);  // typing: no pass
    EXPECT_TRUE(enabled("PlaylistStartPlaylist"));
}

}  // namespace
