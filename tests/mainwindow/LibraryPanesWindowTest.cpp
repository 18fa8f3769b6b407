// The library side and the preview deck on the real main window: made once, the Category
// button lights with the browser, the sort items set the window's order, and the preview button's
// toggle stops a loaded preview and darkens the strip.
#include <gtest/gtest.h>

#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "library/zuDbMod.h"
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
    emit window.browseCategories()->MouseUp();
    EXPECT_EQ(window.currentView, "category");
    EXPECT_TRUE(window.browseCategories()->value());

    EXPECT_TRUE(runLibrarySort(panes, QStringLiteral("SortLibAlbum")));
    EXPECT_EQ(window.sortLib, TR::TRbyAlbum());
}

TEST(LibraryPanesWindow, SearchAllInTheLibraryPaneListsTheWholeLibrarysMatches) {
    auto db = std::make_unique<TestDb>();
    const auto love = db->add({.title = "Love Me Do"});
    db->add({.title = "Yesterday"});
    zuDbMod::setZuData(std::move(db));
    {
        form1 window;
        FormLibraryPanes::attach(window);
        window.currentView = QStringLiteral("Library");
        cPlaylistControl& pane = *window.cLibrary();
        const QString searchAll = TR::TRSearch() + QStringLiteral(" All");

        pane.Find(QStringLiteral("love"), searchAll);
        EXPECT_EQ(pane.ViewName(), TR::TRSearch());
        ASSERT_EQ(pane.list()->listCount, 1);
        EXPECT_EQ(pane.list()->listRecords[1], love);
        EXPECT_FALSE(pane.list()->allowDupSelection);

        pane.Find(QString(), searchAll);  // the emptied field ends the search
        EXPECT_EQ(window.currentView.toLower(), "library");
        // The library list is back: both tracks (neither has a category).
        EXPECT_EQ(pane.ViewName(), TR::TRLibrary());
        EXPECT_EQ(pane.list()->listCount, 2);
    }
    zuDbMod::setZuData(nullptr);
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

// A pane's list taking the focus refreshes the window's buttons: a loaded preview follows
// the new selection, here to no track at all.
TEST(LibraryPanesWindow, APreviewFollowsTheSelectionAListGivesTheWindow) {
    form1 window;
    FormPreviewDeck::attach(window);
    window.eplay = 120;
    window.previewRecord = 7;
    cPlaylistControl& library = *window.cLibrary();
    library.list_GotFocus(library.list());
    EXPECT_EQ(window.currentSelectedRecord, 0);
    EXPECT_EQ(window.eplay, 0);
    EXPECT_EQ(window.previewRecord, 0);
}

}  // namespace
