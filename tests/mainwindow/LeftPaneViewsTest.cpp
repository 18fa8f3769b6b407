// The left pane's view switch over a window whose slides finish at once: the pane places at
// the window widths of the design, the Category button's toggle and memory, the guard time,
// the administration gate, requests, the return to the previous view, and which lists and
// arrow buttons each view enables.
#include <gtest/gtest.h>

#include "PaneViewsFakes.h"
#include "mainwindow/panes/LeftPaneGeometry.h"

namespace {

TEST(LeftPaneGeometry, SidePanelWidthIsBoundedAndTheLibraryEndsAtTheMiddle) {
    struct Case {
        int width, side, besideLeft, besideWidth, aloneWidth;
    };
    const Case cases[] = {
        {800, 140, 241, 146, 287},   // a third of 286 is raised to the lower bound
        {1400, 193, 294, 393, 587},  // a third of 586
        {2000, 250, 351, 636, 887},  // a third of 886 is lowered to the upper bound
    };
    const QRect canvas(0, 100, 0, 480);
    for (const Case& c : cases) {
        const LeftPaneGeometry g = leftPaneGeometry(c.width, canvas);
        EXPECT_EQ(g.sidePanel, QRect(100, 128, c.side, 373)) << c.width;
        EXPECT_EQ(g.libraryBeside, QRect(c.besideLeft, 128, c.besideWidth, 373)) << c.width;
        EXPECT_EQ(g.libraryAlone, QRect(100, 128, c.aloneWidth, 373)) << c.width;
        // The library pane's right edge is the same in both layouts.
        EXPECT_EQ(g.libraryBeside.left() + g.libraryBeside.width(), int(c.width / 2.0 - 13));
        EXPECT_EQ(g.sideCollapsed.width(), 1);
    }
}

TEST(LeftPaneViews, CategoryButtonTogglesTheBrowserBesideTheLibrary) {
    PaneViewsRig rig;
    const LeftPaneGeometry g = leftPaneGeometry(800, rig.pane.canvas);
    rig.swap("category");
    EXPECT_EQ(rig.currentView, "category");
    EXPECT_TRUE(rig.views.catBrowserStatus());
    EXPECT_TRUE(rig.pane.lit[PaneButton::Category]);
    EXPECT_TRUE(rig.pane.listEnabled[LeftPaneList::Category]);
    EXPECT_EQ(rig.pane.rects[LeftPanel::CategoryBrowser], g.sidePanel);
    EXPECT_EQ(rig.pane.rects[LeftPanel::Library], g.libraryBeside);
    // From the library view the browser grows from one point; the library is not re-placed.
    ASSERT_EQ(rig.pane.placed.size(), 1u);
    EXPECT_EQ(rig.pane.placed[0].second, g.sideCollapsed);
    EXPECT_TRUE(rig.pane.log.contains("buildCatList"));
    EXPECT_TRUE(rig.pane.log.contains("displaysongs(1)"));

    rig.swap("category");
    EXPECT_EQ(rig.currentView, "library");
    EXPECT_FALSE(rig.views.catBrowserStatus());
    EXPECT_FALSE(rig.pane.lit[PaneButton::Category]);
    EXPECT_EQ(rig.pane.rects[LeftPanel::CategoryBrowser].width(), 1);
    EXPECT_EQ(rig.pane.rects[LeftPanel::Library], g.libraryAlone);
}

TEST(LeftPaneViews, LibraryRequestReopensTheBrowserUnlessLibraryOnly) {
    PaneViewsRig rig;
    rig.swap("category");
    rig.swap("folders");
    EXPECT_EQ(rig.currentView, "folders");
    rig.swap("library");
    EXPECT_EQ(rig.currentView, "category");  // the browser was left open
    rig.swap("folders");
    rig.swap("library", false, true);
    EXPECT_EQ(rig.currentView, "library");
}

TEST(LeftPaneViews, GuardHoldsOffTheNextSwitchEvenAfterNoChangeOrRefusal) {
    struct Case {
        const char* name;
        const char* first;
        bool admin;
    };
    const Case cases[] = {
        {"a view already shown", "library", true},
        {"folders refused by the gate", "folders", false},
    };
    for (const Case& c : cases) {
        PaneViewsRig rig;
        rig.pane.admin = c.admin;
        rig.swap(c.first);
        EXPECT_EQ(rig.currentView, "Library") << c.name;
        rig.pane.now += LeftPaneViews::kGuardTicks - 1;
        rig.views.swapLeftDisplay("category", true, false);
        EXPECT_EQ(rig.currentView, "Library") << c.name;
        rig.pane.now += 1;
        rig.views.swapLeftDisplay("category", true, false);
        EXPECT_EQ(rig.currentView, "category") << c.name;
    }
}

// The view keeps the letter case its caller gave; any case names the same view.
TEST(LeftPaneViews, TheViewKeepsTheCallersLetterCase) {
    PaneViewsRig rig;
    rig.swap("Playlists");
    EXPECT_EQ(rig.currentView, "Playlists");
    rig.pane.log.clear();
    rig.swap("PLAYLISTS");  // already shown
    EXPECT_EQ(rig.pane.log, QStringList{"hideScrollBars"});
    rig.swap("");
    EXPECT_EQ(rig.currentView, "Library");  // the window's own opening case
    EXPECT_EQ(rig.views.previousView(), "Playlists");
}

TEST(LeftPaneViews, FoldersOutsideAdministrationShowsTheLoginAndStays) {
    PaneViewsRig rig;
    rig.pane.admin = false;
    rig.swap("folders");
    EXPECT_EQ(rig.currentView, "Library");
    EXPECT_EQ(rig.pane.log, (QStringList{"hideScrollBars", "adminGate"}));
}

TEST(LeftPaneViews, RequestsShowTheLibraryAndEmptyNameReturnsToThePreviousView) {
    PaneViewsRig rig;
    rig.swap("playlists");
    EXPECT_EQ(rig.currentView, "playlists");
    rig.swap("requests");
    EXPECT_EQ(rig.currentView, "library");
    rig.pane.log.clear();
    rig.swap("library");  // already shown: only the stamp and the hidden scroll bars
    EXPECT_EQ(rig.pane.log, QStringList{"hideScrollBars"});

    rig.swap("");
    EXPECT_EQ(rig.currentView, "playlists");
    EXPECT_EQ(rig.views.previousView(), "library");
    rig.swap("");
    EXPECT_EQ(rig.currentView, "library");
}

TEST(LeftPaneViews, FromFoldersTheSidePanelAndLibraryAppearAtOnce) {
    PaneViewsRig rig;
    const LeftPaneGeometry g = leftPaneGeometry(800, rig.pane.canvas);
    rig.swap("folders");
    EXPECT_EQ(rig.pane.rects[LeftPanel::FolderView], g.libraryAlone);
    rig.pane.placed.clear();
    rig.swap("category");
    ASSERT_EQ(rig.pane.placed.size(), 2u);
    EXPECT_EQ(rig.pane.placed[0], std::make_pair(LeftPanel::CategoryBrowser, g.sidePanel));
    EXPECT_EQ(rig.pane.placed[1], std::make_pair(LeftPanel::Library, g.libraryBeside));
    EXPECT_EQ(rig.pane.rects[LeftPanel::FolderView].width(), 1);
    EXPECT_FALSE(rig.pane.panelEnabled[LeftPanel::FolderView]);
}

TEST(LeftPaneViews, EachViewEnablesItsListsAndArrowButtons) {
    struct Case {
        const char* from;
        const char* to;
        bool libraryList, categoryList, arrows, preview;
    };
    const Case cases[] = {
        {"category", "folders", false, false, false, false},
        {"playlists", "folders", false, false, false, true},
        {"folders", "playlists", true, false, false, true},  // no arrows from the folder view
        {"folders", "category", true, true, true, false},
        {"folders", "library", true, false, true, false},
        {"library", "playlists", true, false, true, true},
    };
    for (const Case& c : cases) {
        PaneViewsRig rig;
        rig.swap(c.from, true, true);
        rig.swap(c.to, true, true);
        const std::string name = std::string(c.from) + " to " + c.to;
        EXPECT_EQ(rig.currentView, c.to) << name;
        EXPECT_EQ(rig.pane.listEnabled[LeftPaneList::Library], c.libraryList) << name;
        EXPECT_EQ(rig.pane.listEnabled[LeftPaneList::Category], c.categoryList) << name;
        EXPECT_EQ(rig.pane.addNextShown, c.arrows) << name;
        EXPECT_EQ(rig.pane.libraryPreview, c.preview) << name;
    }
}

TEST(LeftPaneViews, AddAllFollowsTheButtonVisibilityRule) {
    PaneViewsRig rig;
    rig.pane.addAll = false;
    rig.swap("folders");
    rig.swap("library");
    EXPECT_FALSE(rig.pane.addAllShown);
    EXPECT_TRUE(rig.pane.addNextShown);
}

// The category list leaves the keys in a search field that has them; the saved playlists take
// them from it.
TEST(LeftPaneViews, CategoryTakesTheFocusUnlessTheSearchFieldHasItAndSavedPlaylistsAlways) {
    for (const bool searchFocused : {false, true}) {
        PaneViewsRig rig;
        rig.pane.searchFocused = searchFocused;
        rig.swap("category");
        EXPECT_EQ(rig.pane.log.contains(QStringLiteral("focus%1").arg(int(LeftPaneList::Category))),
                  !searchFocused);
        rig.swap("playlists");
        EXPECT_TRUE(rig.pane.log.contains(
            QStringLiteral("focus%1").arg(int(LeftPaneList::SavedPlaylists))));
    }
}

}  // namespace
