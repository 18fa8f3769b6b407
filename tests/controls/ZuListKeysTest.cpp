// The track list's keys, sent as key events to the real list widget: a table of each key with
// its modifiers and the cursor, selection and scroll position it leaves, which keys go on to
// the owner, the paging rules of playlists and other lists, the scroll keys, Control-3 and
// Control-4, the presentation keys, the sound-effect hot keys while ~ is held, and the input
// made while a key passed on ran.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <vector>

#include "FakeRecords.h"
#include "controls/ZuList.h"
#include "platform/Seam.h"
#include "support/WindowClockAt.h"

namespace {

struct KeyHost : ZuListHostDefaults {
    bool keynote = false;
    bool tilde = false;
    std::vector<int> focused;
    QStringList hotKeys;
    bool keynoteShortcut(const QString&) override { return keynote; }
    void focusPaneList(int pane) override { focused.push_back(pane); }
    bool hotKeyHeld() const override { return tilde; }
    void playHotKey(const QString& key) override { hotKeys << key; }
};

struct KeyList : ZuList {
    Qt::KeyboardModifiers held;
    Qt::KeyboardModifiers heldModifiers() const override { return held; }
};

class ZuListKeysTest : public ::testing::Test {
  protected:
    ZuListKeysTest() : seam(&host) {
        list.library = &records;
        list.resize(300, 200);
        list.onKeyDown = [this](const ZuListKey& key) {
            owner.push_back(key.key);
            return ownerAnswer;
        };
    }
    void rows(int n, int view) {
        for (int r = 1; r <= n; ++r) list.addRow(r, false);
        list.rowCount = view;
        list.FloatScroll->setMaximum(std::max(0, n - list.cueOffset - view));
    }
    // Sends the key as the window system would; true when the list (or its owner) used it.
    bool press(int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
        list.held = mods & ~Qt::MetaModifier;
        QKeyEvent event(QEvent::KeyPress, key, mods, text);
        event.ignore();
        QCoreApplication::sendEvent(&list, &event);
        settle();
        return event.isAccepted();
    }
    // The event loop comes round twice, as it does between two keys typed by hand: input
    // that queued behind a key passed on is dropped until then.
    static void settle() {
        for (int round = 0; round < 2; ++round) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    std::vector<int> selected() {
        std::vector<int> out;
        for (int row = 1; row <= list.listCount; ++row)
            if (list.Selected(row)) out.push_back(row - list.cueOffset);
        return out;
    }

    FakeRecords records{1000};
    KeyHost host;
    ScopedSeam<ZuListHost> seam;
    KeyList list;
    std::vector<int> owner;
    bool ownerAnswer = false;
};

struct CursorCase {
    const char* name;
    int cursor;  // 0: none
    int key;
    Qt::KeyboardModifiers mods;
    int cursorAfter;
    std::vector<int> selectionAfter;
    bool toOwner;
};

TEST_F(ZuListKeysTest, CursorKeysFollowTheTable) {
    const std::vector<CursorCase> cases = {
        {"up on row 1 stays", 1, Qt::Key_Up, {}, 1, {1}, false},
        {"down on the last row stays", 20, Qt::Key_Down, {}, 20, {20}, false},
        {"down without a cursor takes row 1", 0, Qt::Key_Down, {}, 1, {1}, false},
        {"up without a cursor does nothing", 0, Qt::Key_Up, {}, 0, {}, false},
        {"down moves the cursor alone", 4, Qt::Key_Down, {}, 5, {5}, false},
        {"up moves the cursor alone", 4, Qt::Key_Up, {}, 3, {3}, false},
        {"option-down goes to the owner", 4, Qt::Key_Down, Qt::AltModifier, 4, {4}, true},
        {"command-up goes to the owner", 4, Qt::Key_Up, Qt::ControlModifier, 4, {4}, true},
        {"end takes the last row", 4, Qt::Key_End, {}, 20, {20}, true},
        {"home takes the first row", 9, Qt::Key_Home, {}, 1, {1}, true},
        {"return goes to the owner", 4, Qt::Key_Return, {}, 4, {4}, true},
        {"delete goes to the owner", 4, Qt::Key_Delete, {}, 4, {4}, true},
        {"left goes to the owner", 4, Qt::Key_Left, {}, 4, {4}, true},
    };
    rows(20, 8);
    for (const CursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        list.held = {};
        list.listIndex(true, 1);
        if (c.cursor == 0)
            list.listIndex(false, 0);
        else
            list.listIndex(true, c.cursor);
        owner.clear();
        // The owner answers "not used": a key it got reads as unused.
        EXPECT_EQ(press(c.key, c.mods), !c.toOwner);
        EXPECT_EQ(list.listIndex(), c.cursorAfter);
        EXPECT_EQ(selected(), c.selectionAfter);
        EXPECT_EQ(owner.size(), c.toOwner ? 1u : 0u);
    }
}

TEST_F(ZuListKeysTest, ShiftArrowsExtendTheSelection) {
    rows(20, 8);
    list.listIndex(true, 3);
    for (int p : {4, 5}) list.setSelected(p, true);
    list.selectedRow = 5;
    list.selectedRecord = list.recordAt(5);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(list.listIndex(), 6);
}

TEST_F(ZuListKeysTest, OwnerAnswerDecidesWhetherTheKeyIsUsed) {
    rows(5, 8);
    list.listIndex(true, 2);
    ownerAnswer = true;
    EXPECT_TRUE(press(Qt::Key_Space, {}, QStringLiteral(" ")));
    ownerAnswer = false;
    EXPECT_FALSE(press(Qt::Key_A, {}, QStringLiteral("a")));
    EXPECT_EQ(owner, (std::vector<int>{Qt::Key_Space, Qt::Key_A}));
    // Without an owner a passed key is not used.
    list.onKeyDown = nullptr;
    EXPECT_FALSE(press(Qt::Key_Return));
}

TEST_F(ZuListKeysTest, PageDownInAPlaylistStopsWithTheLastRowAtTheBottom) {
    list.isPlaylist = true;
    rows(100, 10);
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        press(Qt::Key_PageDown);
        seen.push_back(list.ScrollPosition);
    }
    EXPECT_EQ(seen, (std::vector<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 90, 90}));
    press(Qt::Key_PageUp);
    EXPECT_EQ(list.ScrollPosition, 81);
    EXPECT_EQ(owner.size(), 13u);  // paging keys go on to the owner
}

TEST_F(ZuListKeysTest, PagingInOtherLists) {
    rows(5, 12);
    press(Qt::Key_PageDown);
    EXPECT_EQ(list.ScrollPosition, 0);  // a list that fits stays at the top
    list.deleteAllRows(false);
    rows(50, 12);
    press(Qt::Key_PageDown);
    EXPECT_EQ(list.ScrollPosition, 12);
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_EQ(list.ScrollPosition, 36);
    press(Qt::Key_PageDown);
    EXPECT_EQ(list.ScrollPosition, 38);
    press(Qt::Key_PageUp);
    EXPECT_EQ(list.ScrollPosition, 26);
    press(Qt::Key_End);
    EXPECT_EQ(list.ScrollPosition, 38);
    EXPECT_EQ(list.listIndex(), 50);
    press(Qt::Key_Home);
    EXPECT_EQ(list.ScrollPosition, 0);
    EXPECT_EQ(list.listIndex(), 1);
}

TEST_F(ZuListKeysTest, ScrollKeysMoveTheViewNotTheCursor) {
    rows(30, 10);
    list.listIndex(true, 2);
    struct Step {
        QString text;
        Qt::KeyboardModifiers mods;
        int scroll;
    };
    const std::vector<Step> steps = {
        {".", {}, 1},
        {"'", {}, 6},
        {"'", {}, 11},
        {",", {}, 10},
        {";", {}, 5},
        {"'", {}, 10},
        {"'", {}, 15},
        {"'", {}, 20},
        {"'", {}, 20},  // the end of the list: nothing
                        // moves, the key is still used
        {".", {}, 20},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text.toStdString() + " to " + std::to_string(s.scroll));
        EXPECT_TRUE(press(0, s.mods, s.text));
        EXPECT_EQ(list.ScrollPosition, s.scroll);
    }
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_TRUE(owner.empty());
    // With Command, ' and ; are the owner's.
    press(0, Qt::ControlModifier, QStringLiteral("'"));
    EXPECT_EQ(list.ScrollPosition, 20);
    EXPECT_EQ(owner.size(), 1u);
}

TEST_F(ZuListKeysTest, ControlThreeAndFourMoveTheFocusToThePanes) {
    rows(5, 8);
    EXPECT_TRUE(press(Qt::Key_4, Qt::MetaModifier, QStringLiteral("4")));
    EXPECT_TRUE(press(Qt::Key_3, Qt::MetaModifier, QStringLiteral("3")));
    EXPECT_EQ(host.focused, (std::vector<int>{2, 1}));
    // Control with another key, and 3 without Control, are the owner's.
    press(Qt::Key_5, Qt::MetaModifier, QStringLiteral("5"));
    press(Qt::Key_3, {}, QStringLiteral("3"));
    EXPECT_EQ(owner.size(), 2u);
}

TEST_F(ZuListKeysTest, PresentationAndHotKeysAreTakenBeforeAnythingMoves) {
    rows(10, 8);
    list.listIndex(true, 3);
    host.keynote = true;
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(list.listIndex(), 3);
    host.keynote = false;
    host.tilde = true;
    EXPECT_TRUE(press(Qt::Key_Q, {}, QStringLiteral("q")));
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_F7));
    // The keys without a text of their own hand the text a hot key was stored under.
    EXPECT_EQ(host.hotKeys, (QStringList{"q", QString(QChar(31)), QString(QChar(0xF70A))}));
    EXPECT_EQ(list.listIndex(), 3);
    EXPECT_TRUE(owner.empty());
}

TEST_F(ZuListKeysTest, KeysMadeWhileAKeyPassedOnRanActOnNothing) {
    rows(40, 8);
    WindowClockAt clock(1000);
    press(Qt::Key_PageDown);  // passed on to the owner, which ends at 1000
    EXPECT_EQ(list.ScrollPosition, 8);
    // Its repeat and a press anew, made before it ended, act on nothing once they reach the
    // list; a press made after it pages again.
    keyFromWindowSystem(&list, QEvent::KeyPress, Qt::Key_PageDown, 990, {}, true);
    keyFromWindowSystem(&list, QEvent::KeyPress, Qt::Key_PageDown, 995);
    EXPECT_EQ(list.ScrollPosition, 8);
    EXPECT_EQ(owner.size(), 1u);
    keyFromWindowSystem(&list, QEvent::KeyPress, Qt::Key_PageDown, 1010);
    EXPECT_EQ(list.ScrollPosition, 16);
    EXPECT_EQ(owner.size(), 2u);
}

}  // namespace
