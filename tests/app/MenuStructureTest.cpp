// The menu bar's structure: the six menus in order, the Edit and Playlist menus item by
// item with their texts and key bindings, the shortcut grammar, and the shared instance
// shown in several windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "app/menus/Menu.h"
#include "app/menus/ShortcutText.h"

namespace {

// Compares the menus a Menu builds with literal tables, row by row and by position. keys() writes
// an expected sequence and expectItems() walks one menu against its rows. Most tests build their
// own Menu, so they don't depend on each other; the test of the shared instance is the one that
// uses Menu::instance(). The short names below keep the tables readable: on Linux and Windows,
// Meta is the Super or Windows key.
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Meta = Qt::MetaModifier;
constexpr auto Shift = Qt::ShiftModifier;

struct ItemCase {
    const char* name;
    const char* text;  // "-" for a separator
    // An empty {} is an empty sequence, equal to the shortcut of an action that has none.
    QKeySequence keys;
};

QKeySequence keys(Qt::KeyboardModifiers modifiers, Qt::Key key) {
    return QKeySequence(QKeyCombination(modifiers, key));
}

// Returns void because ASSERT_EQ leaves the function with a plain return. A wrong count therefore
// ends only this helper, and the calling test goes on to its next menu.
void expectItems(const QMenu* menu, std::initializer_list<ItemCase> cases) {
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), qsizetype(cases.size())) << menu->objectName().toStdString();
    qsizetype i = 0;
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An initializer_list has no index operator, so the position in actions is counted
        // alongside. The size check above keeps it in range.
        const QAction* a = actions[i++];
        EXPECT_EQ(a->objectName(), QString::fromUtf8(c.name));
        EXPECT_EQ(a->isSeparator(), QLatin1String(c.text) == QLatin1String("-"));
        // The "-" in a row only marks a separator; it is never compared with the action's text.
        if (!a->isSeparator()) {
            EXPECT_EQ(a->text(), QString::fromUtf8(c.text));
        }
        // Checked for separators too, so their rows must keep {} as keys.
        EXPECT_EQ(a->shortcut(), c.keys);
        // A menu with an item hidden on purpose, such as the Help menu with its store review,
        // can't be checked with this helper.
        EXPECT_TRUE(a->isVisible());
    }
}

TEST(MenuStructure, SixMenusInOrder) {
    Menu menu;
    // Playlist and Playback begin with the same letter, so Playback opens with L. A new title
    // needs a letter that none of the six uses.
    QStringList names, texts;
    for (const QMenu* title : menu.titles()) {
        names << title->objectName();
        texts << title->title();
    }
    EXPECT_EQ(names, QStringList({"File", "UntitledMenu12", "PlaylistMenu", "Playback", "videomenu",
                                  "myHelpMenu"}));
    // Each opens with Alt and its own letter.
    EXPECT_EQ(texts, QStringList({"&File", "&Edit", "&Playlist", "P&layback", "&Video", "&Help"}));
}

TEST(MenuStructure, EditMenu) {
    Menu menu;
    expectItems(menu.menu("UntitledMenu12"),
                {
                    {"EditUndo", "Undo", keys(Ctrl, Qt::Key_Z)},
                    {"UntitledMenu13", "-", {}},
                    {"EditCut", "Cut", keys(Ctrl, Qt::Key_X)},
                    {"EditCopy", "Copy", keys(Ctrl, Qt::Key_C)},
                    {"EditPaste", "Paste", keys(Ctrl, Qt::Key_V)},
                    {"EditClear", "Clear", {}},
                    {"EditSelectAll", "Select All", keys(Ctrl, Qt::Key_A)},
                });
}

TEST(MenuStructure, PlaylistMenu) {
    Menu menu;
    // A submenu is one row here, the action that opens it, with a text and no key. Its own items
    // are compared in the calls that follow.
    expectItems(
        menu.menu("PlaylistMenu"),
        {
            {"PlaylistStartStop", "Start-Stop Toggle", keys(Ctrl | Alt, Qt::Key_G)},
            {"PlaylistStartPlaylist", "Start", keys(Ctrl, Qt::Key_BracketLeft)},
            {"PlaylistStopPlaylist", "Stop", keys(Ctrl, Qt::Key_BracketRight)},
            {"PlaylistSegueAdvance", "Segue Now", keys(Ctrl, Qt::Key_Slash)},
            {"UntitledMenu11", "-", {}},
            {"PlaylistAutoseg", "Auto On", keys(Ctrl, Qt::Key_Backslash)},
            {"PlaylistEventsOn", "Events On", keys(Ctrl | Shift, Qt::Key_Backslash)},
            {"PlaylistRulesOn", "Rules On", keys(Ctrl | Meta, Qt::Key_Backslash)},
            {"PlaylistSettingsMenu", "Settings...", keys(Ctrl, Qt::Key_T)},
            {"PlaylistPlaylistEvents", "Events...", keys(Ctrl | Shift, Qt::Key_T)},
            // Ctrl+Alt+T opens a terminal on the desktops: moved to Ctrl+Alt+Shift+T.
            {"PlaylistPlaylistScheduler", "Scheduler...", keys(Ctrl | Alt | Shift, Qt::Key_T)},
            {"PlaylistCategorySettings", "Category Settings...", keys(Ctrl | Meta, Qt::Key_T)},
            {"UntitledMenu10", "-", {}},
            {"PlaylistLoad", "Open...", keys(Ctrl, Qt::Key_O)},
            {"PlaylistSave", "Save...", keys(Ctrl, Qt::Key_S)},
            {"PlaylistSaveasCategory", "Save as Category...", keys(Ctrl | Alt, Qt::Key_S)},
            {"PlaylistClear", "Clear", keys(Ctrl, Qt::Key_K)},
            {"PlaylistClearRedPlayedMarks", "Clear Red Played Marks", {}},
            {"UntitledMenu9", "-", {}},
            {"PlaylistSortBy", "Sort By", {}},
            {"PlaylistInsertBreak", "Insert Break", {}},
            {"PlaylistAdd5Random", "Add 5 Random", keys(Ctrl, Qt::Key_5)},
            {"PlaylistRandomize", "Randomize", keys(Ctrl, Qt::Key_R)},
            {"PlaylistDuplicateTrack", "Duplicate Track", keys(Ctrl, Qt::Key_D)},
            {"PlaylistRemoveDuplicates", "Remove Duplicates", {}},
            {"UntitledMenu7", "-", {}},
            {"PlaylistCuePositionBack", "Cue Position Back", keys(Ctrl, Qt::Key_Semicolon)},
            {"PlaylistCuePositionForward", "Cue Position Forward", keys(Ctrl, Qt::Key_Apostrophe)},
            {"UntitledMenu6", "-", {}},
            {"PlaylistShowLog", "Show Log", keys(Ctrl, Qt::Key_L)},
        });
    // Names are compared exactly, and these mix "Sortby" with "SortBy". Making the spelling
    // uniform in the table alone would fail the test.
    expectItems(menu.menu("PlaylistSortBy"), {
                                                 {"SortbyTitle", "Title", {}},
                                                 {"SortbyArtist", "Artist", {}},
                                                 {"SortbyAlbum", "Album", {}},
                                                 {"SortbyYear", "Year", {}},
                                                 {"SortByTime", "Time", {}},
                                                 {"SortByBPMAscending", "BPM Ascending", {}},
                                                 {"SortByBPDescending", "BPM Descending", {}},
                                                 {"SortByPlayCount", "Play Count", {}},
                                                 {"SortbyPopularity", "Popularity", {}},
                                                 {"SortbyMood", "Mood", {}},
                                                 {"SortbyHighestChart", "Highest Chart", {}},
                                                 {"SortByDateAdded", "Date Added", {}},
                                                 {"SortByCategory", "Category", {}},
                                                 {"UntitledMenu8", "-", {}},
                                                 {"SortByReverseSort", "Reverse Sort", {}},
                                             });
    expectItems(menu.menu("PlaylistInsertBreak"),
                {
                    {"InsertBreakCurrentSelection", "Current Selection", keys(Ctrl, Qt::Key_B)},
                    {"InsertBreakNextPosition", "Next Position", keys(Ctrl | Alt, Qt::Key_B)},
                    {"InsertBreakLastPosition", "Last Position", keys(Ctrl | Meta, Qt::Key_B)},
                });
}

TEST(MenuStructure, NoTwoItemsShareAKeyBinding) {
    Menu menu;
    QSet<QKeySequence> seen;
    for (const MenuIndexEntry& e : menu.index().entries()) {
        const QKeySequence k = e.action->shortcut();
        // Many items have no shortcut. Without this skip, the second of them would count as a
        // duplicate of the empty sequence.
        if (k.isEmpty()) continue;
        EXPECT_FALSE(seen.contains(k)) << k.toString().toStdString();
        seen.insert(k);
    }
}

TEST(MenuStructure, ShortcutGrammar) {
    struct Case {
        const char* text;
        QKeySequence expected;
    };
    // Cmd stands for Ctrl, Option for Alt and Control for Meta, and what follows the last joining
    // plus is the key, so "Cmd++" is Ctrl with the plus key. Text that doesn't fit gives an empty
    // sequence: no key after the plus, an unknown modifier, two letters or a lower-case letter.
    // "Control+1" reads as Meta+1 and gains Shift, giving Meta+Shift+1.
    const Case cases[] = {
        {"Cmd+Z", keys(Ctrl, Qt::Key_Z)},
        {"Cmd+\\\\", keys(Ctrl, Qt::Key_Backslash)},  // "Cmd+\\": the backslash key
        {"Cmd++", keys(Ctrl, Qt::Key_Plus)},
        {"Cmd+-", keys(Ctrl, Qt::Key_Minus)},
        {"Cmd+Delete", keys(Ctrl, Qt::Key_Delete)},
        {"Cmd+Shift+`", keys(Ctrl | Shift, Qt::Key_QuoteLeft)},
        {"Cmd+Option+,", keys(Ctrl | Alt, Qt::Key_Comma)},
        {"Cmd+Control+F", keys(Ctrl | Meta, Qt::Key_F)},
        {"Cmd+Option+G", keys(Ctrl | Alt, Qt::Key_G)},
        // Taken by the desktops (terminal, dock entries): Shift added.
        {"Cmd+Option+T", keys(Ctrl | Alt | Shift, Qt::Key_T)},
        {"Control+1", keys(Meta | Shift, Qt::Key_1)},
        {"", {}},
        {"Cmd+", {}},
        {"Hyper+X", {}},
        {"Cmd+XY", {}},
        {"Cmd+z", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shortcuttext::toKeySequence(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(MenuStructure, NamesAreFoundAnywhereInTheTree) {
    Menu menu;
    // Compares pointers: the lookup returns the very action that the submenu shows.
    EXPECT_EQ(menu.item("SortbyTitle"), menu.menu("PlaylistSortBy")->actions().first());
    // A menu is found under its object name too, and the lookup gives the action that opens it.
    // Title 1 is Edit, the second of the six.
    EXPECT_EQ(menu.item("UntitledMenu12"), menu.titles()[1]->menuAction());
    EXPECT_EQ(menu.item("sortbytitle"), nullptr);  // the index is exact; handlers are not
    EXPECT_EQ(menu.item("NoSuchItem"), nullptr);
}

TEST(MenuStructure, SharedInstanceIsBuiltOnceAndShownInEveryWindow) {
    Menu& first = Menu::instance();
    EXPECT_EQ(&Menu::instance(), &first);
    QMainWindow main;
    QWidget preferences;
    // attachTo makes the bar the main window's own menu bar, while newBar below serves a plain
    // QWidget, which has no place for one.
    const QMenuBar* a = first.attachTo(&main);
    const QMenuBar* b = first.newBar(&preferences);
    EXPECT_EQ(main.menuBar(), a);
    // Fatal because the last line indexes into the bar's actions.
    ASSERT_EQ(a->actions().size(), 6);
    // The lists hold QAction pointers, so equality means both bars show the same actions, not
    // copies with equal texts.
    EXPECT_EQ(a->actions(), b->actions());
    first.item("PlaylistLoad")->setEnabled(false);
    // Reaches the item through the other bar. Counting from 0, title 2 is Playlist and its action
    // 13 is PlaylistLoad, separators included, so an item added above it moves the index.
    EXPECT_FALSE(b->actions()[2]->menu<QMenu*>()->actions()[13]->isEnabled());
}

TEST(MenuStructure, CopyOfSortByHoldsTheSameItems) {
    Menu menu;
    QWidget owner;
    QMenu* copy = menu.copyOf("PlaylistSortBy", &owner);
    ASSERT_NE(copy, nullptr);
    // The copy lists the same actions as the original, so a change of text, tick or enabling shows
    // in both.
    EXPECT_EQ(copy->actions(), menu.menu("PlaylistSortBy")->actions());
    // The name exists but opens no submenu, and the result is null, so a caller has to check it
    // before use.
    EXPECT_EQ(menu.copyOf("PlaylistSave", &owner), nullptr);  // no submenu
}

}  // namespace
