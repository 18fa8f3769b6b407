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
#include "support/ProgramOpening.h"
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
    menu.commands().setFrontWindowForTesting([w] { return w; });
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

    menu.commands().setFrontWindowForTesting([] { return QApplication::activeWindow(); });
    program.finish(0);
}

// The two panes share one time stamp: a switch of either holds off the other for the guard
// of the one asked (60 ticks here, 65 on the left).
TEST(RightPaneViews, EitherPanesSwitchHoldsOffTheOther) {
    qputenv("KELVARA_AUDIO", "null");
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    programopening::useDataFolder(data);
    Program program;
    form1* w = programopening::openAndShow(program);
    ASSERT_NE(w, nullptr);
    platform::ManualTickClock clock(100000);
    const auto isView = [](const QString& view, const char* name) {
        return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };

    emit w->browseCategories()->MouseUp();
    ASSERT_TRUE(isView(w->currentView, "category"));
    clock.advance(59);
    emit w->avViewButt()->MouseUp();
    EXPECT_TRUE(isView(w->currentViewRight, "playlist")) << "within the left switch's 60 ticks";
    clock.advance(60);
    emit w->avViewButt()->MouseUp();
    EXPECT_TRUE(isView(w->currentViewRight, "ambient"));
    EXPECT_TRUE(waitUntil([&] { return FormAmbient::of(*w)->pane().avList()->hasFocus(); }))
        << "the ambient list takes the keys";

    clock.advance(64);
    emit w->browseCategories()->MouseUp();
    EXPECT_TRUE(isView(w->currentView, "category")) << "within the right switch's 65 ticks";
    clock.advance(1);
    emit w->browseCategories()->MouseUp();
    EXPECT_TRUE(isView(w->currentView, "library"));

    // Leaving the ambient view gives the playlist its list back, not the keys.
    clock.advance(65);
    RightPaneViews::of(*w).AmbientView(true);
    EXPECT_TRUE(isView(w->currentViewRight, "playlist"));
    EXPECT_TRUE(w->cPlaylist()->list()->isEnabled());
    EXPECT_FALSE(w->cPlaylist()->list()->hasFocus());
    program.finish(0);
}

}  // namespace
