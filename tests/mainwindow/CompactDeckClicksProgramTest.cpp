// Clicks on the compact deck on the program as main() builds it, as the window system
// delivers them: a second click made within half a second is a double click that opens the
// track editor on the playing track, with either button; only Control held keeps it a menu
// click. The clicks carry the time stamps the test gives them, and the verdict is the stamps'
// however late the clicks are handled. A right click pops up the track menu of the playing
// track without its break and playlist items.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include "TonesProgram.h"
#include "editor/edit1.h"
#include "mainwindow/editor/FormEditor.h"
#include "platform/TickClock.h"
#include "support/CompactDeckSpot.h"
#include "support/StampedClicks.h"
#include "support/WindowInFront.h"

namespace {

class CompactDeckClicksProgram : public TonesProgram {
  protected:
    // Two clicks at the compact deck's bare spot, made `apartMs` apart and the second one
    // handled `handledTicksLater` ticks after the first; what they opened (the editor is closed at
    // once, an open menu too), waited for until the editor or `menusAwaited` menus came,
    // however slow the machine is.
    struct Opened {
        bool editor = false;
        int menus = 0;
    };
    Opened clickTwice(Qt::MouseButton first, Qt::MouseButton second, int menusAwaited,
                      Qt::KeyboardModifiers keys = {}, int apartMs = 100,
                      int handledTicksLater = 0) {
        Opened opened;
        // The operator's first click makes the window the active one again after a menu
        // closed, as the window system does: a control of a window in the back takes no focus.
        EXPECT_TRUE(windowInFront(w->window()));
        FormEditor* editor = FormEditor::of(*w);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (editor && editor->editorOpen()) {
                opened.editor = true;
                editor->editor().done(QDialog::Rejected);
            }
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++opened.menus;
                menu->close();
            }
        });
        watch.start(5);
        w->doubleClickTicks = 0;
        QWidget* shell = w->window();
        StampedClicks clicks;
        // The tick clock stands still from the first click, or moves on between the two as
        // if the second one were handled that much later.
        platform::ManualTickClock handled(platform::ticks());
        clicks.click(shell, first, spot, 0, keys);
        handled.advance(handledTicksLater);
        clicks.click(shell, second, spot, apartMs, keys);
        waitUntil(
            [&] { return opened.editor || (menusAwaited > 0 && opened.menus >= menusAwaited); },
            10000);
        settle();
        return opened;
    }
    QPoint spot;
};

TEST_F(CompactDeckClicksProgram, AQuickRightClickAfterAClickOpensTheEditor) {
    w->adminmode = true;
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));

    const Opened right = clickTwice(Qt::LeftButton, Qt::RightButton, 0);
    EXPECT_TRUE(right.editor) << "a quick right click after a click is a double click";
    EXPECT_EQ(right.menus, 0);
    EXPECT_EQ(w->currentSelectedRecord, w->currentPlayingRecord);
}

// The stamps decide, not the moment the clicks are handled: clicks made 100 ms apart are a
// double click though the second is handled 48 ticks (0.8 s) after the first, and clicks
// made 600 ms apart are two clicks though they are handled within one tick.
TEST_F(CompactDeckClicksProgram, TheClicksOwnTimeStampsDecideADoubleClick) {
    w->adminmode = true;
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));

    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));
    const Opened late = clickTwice(Qt::LeftButton, Qt::RightButton, 0, {}, 100, 48);
    EXPECT_TRUE(late.editor) << "clicks made 100 ms apart, the second handled 0.8 s later";
    EXPECT_EQ(late.menus, 0);
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));
    const Opened slow = clickTwice(Qt::LeftButton, Qt::RightButton, 1, {}, 600, 0);
    EXPECT_FALSE(slow.editor) << "clicks made 600 ms apart, handled at once";
    EXPECT_EQ(slow.menus, 1) << "the second one is a menu click";
}

TEST_F(CompactDeckClicksProgram, WithControlHeldTwoQuickClicksAreTwoMenuClicks) {
    w->adminmode = true;
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));

    // Control held (Meta here): two menu clicks, no editor.
    const Opened control = clickTwice(Qt::LeftButton, Qt::LeftButton, 2, Qt::MetaModifier);
    EXPECT_FALSE(control.editor);
    EXPECT_EQ(control.menus, 2) << "selected " << w->currentSelectedRecord << ", playing "
                                << w->currentPlayingRecord;
}

TEST_F(CompactDeckClicksProgram, ARightClickShowsTheTrackMenuWithoutBreakAndPlaylistItems) {
    w->playstart_click();
    ASSERT_TRUE(waitUntil([&] { return w->currentPlayingRecord > 0; }, 20000));
    ASSERT_NO_FATAL_FAILURE(compactDeckSpot(*w, spot));
    ASSERT_TRUE(windowInFront(w->window()));
    QStringList shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions())
            if (action->isVisible()) shown << action->objectName();
        menu->close();
    });
    watch.start(5);
    w->doubleClickTicks = 0;
    QWindow* handle = w->window()->windowHandle();
    QTest::mousePress(handle, Qt::RightButton, {}, spot);
    QTest::mouseRelease(handle, Qt::RightButton, {}, spot);
    ASSERT_TRUE(waitUntil([&] { return !shown.isEmpty(); }, 30000));
    EXPECT_EQ(shown,
              QStringList({"TrackEdit", "TrackPreview", "TrackNoteRequest", "TrackEditCategories",
                           "TrackShowHistory", "TrackShowFile", "TrackMenuSeparator",
                           "TrackRemovefromRequests", "TrackRemovefromLibrary"}));
    EXPECT_EQ(w->currentSelectedRecord, w->currentPlayingRecord);
}

}  // namespace
