// The library side and the preview deck on the real main window: made once, the Category
// button lights with the browser, the sort items set the window's order, and the preview button's
// toggle stops a loaded preview and darkens the strip.
#include <gtest/gtest.h>

#include "controls/ZuButton.h"
#include "core/TR.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "mainwindow/preview/FormPreviewDeck.h"

namespace {

TEST(LibraryPanesWindow, CategoryButtonAndSortItemsWorkOnTheWindow) {
    form1 window;
    FormLibraryPanes& panes = FormLibraryPanes::attach(window);
    EXPECT_EQ(&FormLibraryPanes::attach(window), &panes);
    EXPECT_EQ(FormLibraryPanes::of(window), &panes);
    EXPECT_EQ(panes.paneViewName(), TR::TRLibrary());

    window.currentView = QStringLiteral("Library");
    panes.views().swapLeftDisplay(QStringLiteral("category"), true, false);
    EXPECT_EQ(window.currentView, "category");
    EXPECT_TRUE(window.browseCategories()->value());

    EXPECT_TRUE(runLibrarySort(panes, QStringLiteral("SortLibAlbum")));
    EXPECT_EQ(window.sortLib, TR::TRbyAlbum());
}

TEST(LibraryPanesWindow, PreviewToggleStopsALoadedPreview) {
    form1 window;
    FormPreviewDeck& preview = FormPreviewDeck::attach(window);
    EXPECT_EQ(FormPreviewDeck::of(window), &preview);

    window.currentSelectedRecord = 0;
    preview.deck().previewToggle();  // nothing selected: nothing starts
    EXPECT_EQ(window.eplay, 0);

    window.eplay = 120;  // loaded, by this deck or the track editor
    window.previewRecord = 7;
    window.splitMixPreviewMode = true;
    window.previewbutt()->setValue(true);
    preview.deck().previewToggle();
    EXPECT_EQ(window.eplay, 0);
    EXPECT_EQ(window.previewRecord, 0);
    EXPECT_FALSE(window.splitMixPreviewMode);
    EXPECT_FALSE(window.previewbutt()->value());
}

}  // namespace
