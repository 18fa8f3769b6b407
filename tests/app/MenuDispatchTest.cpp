// Choices reaching their handlers: the application's Playlist commands on a double of the
// main window, the main window's items under the names it registers (case-blind), the
// front-window-first order, disabled items, and the Edit items on a focused text field.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include "MenuFixture.h"
#include "app/menus/AppMenuHandlers.h"
#include "core/RuntimeException.h"
#include "support/WaitUntil.h"

namespace {

class MenuDispatch : public MenuFixture, public ::testing::Test {
  protected:
    MenuDispatch() { ApplicationAddMenuHandlers(menu); }
    // Chooses the item as the user does: the enabling pass, then the item's trigger.
    void choose(const char* name) {
        menu.enableItems();
        menu.item(QString::fromUtf8(name))->trigger();
    }
};

TEST_F(MenuDispatch, PlaylistCommandsReachTheMainWindow) {
    struct Case {
        const char* item;
        bool started;
        int cueCount;
        QStringList calls;
        bool startedAfter;
    };
    const Case cases[] = {
        {"PlaylistStartStop", false, 3, {"playstart_click"}, true},
        {"PlaylistStartStop", true, 0, {"playstart_click"}, false},
        {"PlaylistStartPlaylist", false, 3, {"playstart_click"}, true},
        {"PlaylistStopPlaylist", true, 3, {"playstart_click"}, false},
        {"PlaylistSegueAdvance", true, 0, {"segway_clicked"}, true},
        {"PlaylistSegueAdvance", false, 2, {"segway_clicked"}, false},
        {"PlaylistAutoseg", false, 0, {"autoseg_click"}, false},
        {"PlaylistAdd5Random", false, 0, {"addrnd"}, false},
        // Not enabled: nothing reaches the window.
        {"PlaylistStartStop", false, 0, {}, false},
        {"PlaylistStopPlaylist", false, 3, {}, false},
        {"PlaylistSegueAdvance", false, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.started ? " running" : " stopped") + " cue " +
                     std::to_string(c.cueCount));
        mainWindow.started = c.started;
        mainWindow.cueCount = c.cueCount;
        mainWindow.calls.clear();
        choose(c.item);
        EXPECT_EQ(mainWindow.calls, c.calls);
        EXPECT_EQ(mainWindow.started, c.startedAfter);
    }
}

// The handler itself guards too: Start on a running playlist and Stop on a stopped one
// leave it alone even when called directly.
TEST_F(MenuDispatch, StartAndStopNeverDoTheOpposite) {
    mainWindow.started = true;
    mainWindow.cueCount = 2;
    EXPECT_FALSE(AppMenuHandlers::PlaylistStartPlaylist_Action());
    mainWindow.started = false;
    EXPECT_FALSE(AppMenuHandlers::PlaylistStopPlaylist_Action());
    EXPECT_TRUE(mainWindow.calls.isEmpty());
}

TEST_F(MenuDispatch, StartStopTwiceReturnsToTheFirstState) {
    mainWindow.cueCount = 4;
    choose("PlaylistStartStop");
    choose("PlaylistStartStop");
    EXPECT_FALSE(mainWindow.started);
    EXPECT_EQ(mainWindow.calls.size(), 2);
}

TEST_F(MenuDispatch, EventsAndRulesFlipTheirCheckBoxesWhicheverWindowIsInFront) {
    QWidget toolWindow;
    front = &toolWindow;  // no handlers of its own
    choose("PlaylistEventsOn");
    EXPECT_TRUE(switches.events);
    choose("PlaylistEventsOn");
    EXPECT_FALSE(switches.events);
    choose("PlaylistRulesOn");
    EXPECT_TRUE(switches.rules);
    EXPECT_FALSE(switches.events);
}

TEST_F(MenuDispatch, CheckMarksStayWithTheHandlers) {
    // The automation's code sets the mark; choosing the item does not toggle it by itself.
    menu.setChecked("PlaylistAutoseg", true);
    choose("PlaylistAutoseg");
    EXPECT_TRUE(menu.item("PlaylistAutoseg")->isChecked());
    EXPECT_EQ(mainWindow.calls, QStringList{"autoseg_click"});
    EXPECT_EQ(menu.item("PlaylistAutoseg")->text(), "Auto On");
}

// The main window registers its handlers under these names; letter case is not compared.
TEST_F(MenuDispatch, MainWindowItemsReachHandlersRegisteredUnderTheirNames) {
    const char* const registered[] = {
        "PlaylistCategorySettings",
        "PlaylistClearRedPlayedMarks",
        "PlaylistLoad",
        "PlaylistPlaylistEvents",
        "PlaylistPlaylistScheduler",
        "PlaylistRemoveDuplicates",
        "PlaylistSettingsMenu",
        "PlaylistShowLog",
        "sortbyTitle",
        "sortbyArtist",
        "sortbyAlbum",
        "sortbyYear",
        "sortByTime",
        "sortbyBPMAscending",
        "sortbyBPDescending",
        "sortByPlayCount",
        "sortbyPopularity",
        "sortbyMood",
        "sortbyHighestChart",
        "sortbyDateAdded",
        "sortbyCategory",
        "sortbyReverseSort",
        "InsertBreakCurrentSelection",
        "InsertBreakLastPosition",
        "InsertBreakNextPosition",
    };
    QStringList answered;
    for (const char* name : registered)
        menu.commands().addWindowHandler(&window, QString::fromUtf8(name), [&answered, name] {
            answered << QString::fromUtf8(name);
            return true;
        });
    for (const char* name : registered) {
        const QAction* item = nullptr;
        for (const MenuIndexEntry& e : menu.index().entries())
            if (e.action->objectName().compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                item = e.action;
        ASSERT_NE(item, nullptr) << name;
        answered.clear();
        choose(item->objectName().toUtf8().constData());
        EXPECT_EQ(answered, QStringList{QString::fromUtf8(name)}) << name;
    }
}

TEST_F(MenuDispatch, FrontWindowFirstThenTheApplication) {
    QStringList order;
    menu.commands().addWindowHandler(&window, "PlaylistAutoseg", [&order] {
        order << "window";
        return false;  // not dealt with: the application's handler runs next
    });
    choose("PlaylistAutoseg");
    EXPECT_EQ(order, QStringList{"window"});
    EXPECT_EQ(mainWindow.calls, QStringList{"autoseg_click"});

    menu.commands().addWindowHandler(&window, "playlistautoseg", [&order] {
        order << "window dealt";
        return true;
    });
    mainWindow.calls.clear();
    choose("PlaylistAutoseg");
    EXPECT_TRUE(mainWindow.calls.isEmpty());

    // Another window in front: the main window's handlers are not asked.
    QWidget other;
    front = &other;
    order.clear();
    choose("PlaylistAutoseg");
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(mainWindow.calls, QStringList{"autoseg_click"});
}

TEST_F(MenuDispatch, DisabledOrUnknownItemsRunNothing) {
    int runs = 0;
    menu.commands().addWindowHandler(&window, "PlaylistSave", [&runs] { return ++runs > 0; });
    menu.enableItems();  // PlaylistSave waits for the window's routine, which has none here
    EXPECT_FALSE(menu.item("PlaylistSave")->isEnabled());
    menu.choose("PlaylistSave");
    menu.choose("NoSuchItem");
    EXPECT_EQ(runs, 0);
}

TEST_F(MenuDispatch, HandlersOfADestroyedWindowAreForgotten) {
    auto tool = std::make_unique<QWidget>();
    menu.commands().addWindowHandler(tool.get(), "PlaylistShowLog", [] { return true; });
    front = tool.get();
    EXPECT_TRUE(menu.commands().hasHandler("PlaylistShowLog"));
    tool.reset();
    front = &window;
    EXPECT_FALSE(menu.commands().hasHandler("PlaylistShowLog"));
}

TEST_F(MenuDispatch, AnErrorInAHandlerIsCaughtAtTheMenu) {
    menu.commands().addWindowHandler(&window, "PlaylistShowLog",
                                     []() -> bool { throw RuntimeException("broken"); });
    EXPECT_NO_THROW(choose("PlaylistShowLog"));
}

// The focused text field answers the Edit items; without one, Select All goes to the
// main window's handler.
TEST_F(MenuDispatch, EditItemsActOnTheFocusedTextField) {
    int windowSelectAll = 0;
    menu.commands().addWindowHandler(&window, "EditSelectAll", [&] { return ++windowSelectAll; });
    menu.commands().setWindowEnabling(&window, [this] {
        if (!QApplication::focusWidget()) menu.item("EditSelectAll")->setEnabled(true);
    });
    auto* field = new QLineEdit("on air");
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &window; }));
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));

    menu.enableItems();
    EXPECT_TRUE(enabled("EditSelectAll"));
    EXPECT_FALSE(enabled("EditCopy"));  // nothing selected yet
    choose("EditSelectAll");
    EXPECT_EQ(field->selectedText(), "on air");
    EXPECT_EQ(windowSelectAll, 0);
    menu.enableItems();
    EXPECT_TRUE(enabled("EditCut"));
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    choose("EditClear");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept") << "Clear is no Cut";
    choose("EditUndo");
    EXPECT_EQ(field->text(), "on air");

    field->setEchoMode(QLineEdit::Password);
    field->selectAll();
    menu.enableItems();
    EXPECT_FALSE(enabled("EditCopy"));  // a secret is not copied out
    EXPECT_FALSE(enabled("EditCut"));

    field->clearFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == nullptr; }));
    choose("EditSelectAll");
    EXPECT_EQ(windowSelectAll, 1);
}

}  // namespace
