// The right pane's ambient view in the program's window: the switch takes both lists' bars
// away at once and gives the ambient list the keys (the window marks it the list in use);
// once the slide has settled the ambient list's bar shows, the window going to the back
// lets it fade, minimising hides it and the window's return from the Dock shows it again; back on
// the playlist the playlist's bar shows and the ambient list's is gone.
#include <gtest/gtest.h>

#include "TonesProgram.h"
#include "controls/ZuFloatingScrollBar.h"
#include "mainwindow/window/PaneSettle.h"
#include "mainwindow/window/WindowEvents.h"

namespace {

class AmbientPaneBarsProgram : public TonesProgram {
  protected:
    static bool barShown(const ZuFloatingScrollBar* bar) {
        return bar->isVisible() && !bar->faded();
    }
};

TEST_F(AmbientPaneBarsProgram, TheBarOfTheListInViewShows) {
    ASSERT_TRUE(showAmbientRows());
    AmbientListBox* ambient = FormAmbient::of(*w)->pane().avList();
    EXPECT_TRUE(waitUntil([&] { return ambient->hasFocus(); }));
    EXPECT_EQ(w->ksel, 8);
    EXPECT_TRUE(waitUntil([&] { return barShown(ambient->FloatScroll); }));
    EXPECT_FALSE(playlist->FloatScroll->isVisible());

    // The window going to the back lets the bar go, even one a hover holds in.
    ambient->FloatScroll->fadeIn = true;
    WindowEvents::of(*w)->Event_Deactivate();
    EXPECT_FALSE(ambient->FloatScroll->fadeIn);
    EXPECT_TRUE(ambient->FloatScroll->fadeTimer.isActive());

    ambient->FloatScroll->hide();
    PaneSettle::of(*w)->Event_Restore();
    EXPECT_TRUE(barShown(ambient->FloatScroll)) << "back from the Dock";
    w->HideFloatingScrollbars();  // as the window is minimised
    EXPECT_TRUE(ambient->FloatScroll->isHidden());

    ASSERT_TRUE(waitUntil(
        [&] {
            if (w->currentViewRight.compare(QLatin1String("playlist"), Qt::CaseInsensitive) != 0)
                RightPaneViews::of(*w).AmbientView(true);
            return w->currentViewRight.compare(QLatin1String("playlist"), Qt::CaseInsensitive) == 0;
        },
        30000));
    EXPECT_TRUE(ambient->FloatScroll->isHidden()) << "taken away at the switch";
    EXPECT_TRUE(waitUntil([&] { return barShown(playlist->FloatScroll); }));
    EXPECT_TRUE(ambient->FloatScroll->isHidden());
}

}  // namespace
