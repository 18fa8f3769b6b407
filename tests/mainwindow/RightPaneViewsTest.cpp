// The right pane's switch on the opened main window: the Video menu item and the Ambient
// button show the ambient video pane over the playlist and take it away again, within the
// shared time guard nothing switches, and the pane's rectangle follows the window's width.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include "app/menus/Menu.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/Program.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/panes/RightPaneViews.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "platform/TickClock.h"
#include "support/OpenedProgram.h"
#include "support/ProgramOpening.h"
#include "support/ScopedFrontWindow.h"
#include "support/WaitUntil.h"

namespace {

TEST(RightPaneViews, TheRectangleFollowsTheWindowsWidth) {
    EXPECT_EQ(RightPaneViews::paneRect(800, QRect(0, 100, 800, 500)), QRect(413, 128, 288, 393));
    EXPECT_EQ(RightPaneViews::paneRect(1400, QRect(0, 100, 1400, 500)), QRect(713, 128, 588, 393));
}

TEST(RightPaneViews, TheAmbientPaneComesAndGoesByMenuAndButton) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    platform::ManualTickClock clock(100000);
    Menu& menu = Menu::instance();
    const ScopedFrontWindow front(w);
    QAction* item = menu.item(QStringLiteral("VideoAmbientPlaylist"));

    menu.enableItems();
    EXPECT_EQ(item->text(), TR::TRShowAmbientVideoPlaylist());
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(w->currentViewRight, QStringLiteral("ambient"));
    EXPECT_TRUE(w->avViewButt()->value());
    menu.enableItems();
    EXPECT_EQ(item->text(), TR::TRHideAmbientVideoPlaylist());

    clock.advance(30);  // within the guard: nothing
    emit w->avViewButt()->MouseUp();
    EXPECT_EQ(w->currentViewRight, QStringLiteral("ambient"));
    clock.advance(60);
    emit w->avViewButt()->MouseUp();
    EXPECT_EQ(w->currentViewRight, QStringLiteral("playlist"));
    EXPECT_FALSE(w->avViewButt()->value());
    EXPECT_FALSE(w->cPlaylist()->isHidden());
    EXPECT_TRUE(w->cPlaylist()->list()->isEnabled());

    program.finish(0);
}

// The two panes share one time stamp: a switch of either holds off the other for the guard
// of the one asked (60 ticks here, 65 on the left).
TEST(RightPaneViews, EitherPanesSwitchHoldsOffTheOther) {
    OpenedProgram opened;
    form1* w = opened.window;
    ASSERT_NE(w, nullptr);
    platform::ManualTickClock clock(100000);
    const auto isView = [](const QString& view, const char* name) {
        return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };

    // Each press after the ticks that passed since the one before it, and the views then.
    const struct {
        int after;
        bool category;  // the Category button, else the Ambient button
        const char* left;
        const char* right;
        const char* why;
    } presses[] = {
        {0, true, "category", "playlist", "the left pane switches"},
        {59, false, "category", "playlist", "the right pane's 60 ticks have not passed"},
        {60, false, "category", "ambient", "the right pane switches"},
        {64, true, "category", "ambient", "the left pane's 65 ticks have not passed"},
        {1, true, "library", "ambient", "the left pane switches back"},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.why);
        clock.advance(press.after);
        emit(press.category ? w->browseCategories() : w->avViewButt())->MouseUp();
        EXPECT_TRUE(isView(w->currentView, press.left)) << w->currentView.toStdString();
        EXPECT_TRUE(isView(w->currentViewRight, press.right)) << w->currentViewRight.toStdString();
    }
    EXPECT_TRUE(waitUntil([&] { return FormAmbient::of(*w)->pane().avList()->hasFocus(); }))
        << "the ambient list has the keys";

    // Leaving the ambient view gives the playlist its list back, not the keys.
    clock.advance(65);
    RightPaneViews::of(*w).AmbientView(true);
    EXPECT_TRUE(isView(w->currentViewRight, "playlist"));
    EXPECT_TRUE(w->cPlaylist()->list()->isEnabled());
    EXPECT_FALSE(w->cPlaylist()->list()->hasFocus());
}

}  // namespace
