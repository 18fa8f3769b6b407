// The playlist pane in the program's window: the list a filter brings in (the filtered one,
// or the full one back) shows its floating scroll bar for a moment, the other one's bar goes
// with its list; and a row moved up or down drops the keys that queued behind the move.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "TonesProgram.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "support/WindowClockAt.h"

namespace {

class PlaylistPaneProgram : public TonesProgram {
  protected:
    int trackCount() const override { return 8; }
    static bool barShown(const ZuList* list) {
        return list->FloatScroll->isVisible() && !list->FloatScroll->faded();
    }
};

TEST_F(PlaylistPaneProgram, TheListAFilterBringsInShowsItsBar) {
    cPlaylistControl* pane = w->cPlaylist();
    ZuList* filtered = pane->listFiltered();
    ZuSearchField* search = pane->header()->search();
    search->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitUntil([&] { return search->input()->hasFocus(); }));
    QTest::keyClicks(search->input(), QStringLiteral("Tone 1"));
    ASSERT_TRUE(waitUntil([&] { return filtered->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return barShown(filtered); }));
    EXPECT_FALSE(playlist->FloatScroll->isVisible());

    // The clear button: the full list comes back with its bar, the filtered one's goes.
    search->findClear(false);
    ASSERT_TRUE(waitUntil([&] { return playlist->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return barShown(playlist); }));
    EXPECT_TRUE(filtered->FloatScroll->isHidden());
}

TEST_F(PlaylistPaneProgram, KeysMadeWhileAMoveRanActOnNothing) {
    struct Case {
        const char* what;
        bool up;
        int from, to;
    };
    const Case cases[] = {
        {"one up", true, 4, 3},
        {"one down", false, 2, 3},
    };
    cPlaylistControl* pane = w->cPlaylist();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowClockAt clock(1000);
        focus(playlist);
        playlist->listIndex(true, c.from);
        if (c.up)
            pane->moveup_click(false, false);
        else
            pane->movedown_click(false, false);
        // A held key's repeat made while the move ran, which would move the cursor on; the
        // key pressed after it does.
        keyFromWindowSystem(playlist, QEvent::KeyPress, Qt::Key_Down, 990, {}, true);
        settle();
        EXPECT_EQ(playlist->listIndex(), c.to);
        keyFromWindowSystem(playlist, QEvent::KeyPress, Qt::Key_Down, 1010);
        settle();
        EXPECT_EQ(playlist->listIndex(), c.to + 1);
    }
}

}  // namespace
