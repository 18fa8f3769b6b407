// The category browser on the main window: the Categories button shows the panel with the
// library's categories, ticking a category lists its tracks in the library pane, several
// ticked show the match strip, and the close box leaves the category view.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "../library/LibrarySearchTestDb.h"
#include "categories/CatBrowserControl.h"
#include "controls/ZuBevelHeader.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "library/zuDbMod.h"
#include "mainwindow/categories/FormCategories.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/panes/FormLibraryPanes.h"
#include "platform/TickClock.h"

namespace {

TEST(CategoryBrowserWindow, TickingACategoryListsItsTracks) {
    auto db = std::make_unique<TestDb>();
    const auto jazz = db->add({.title = "Take Five", .categories = "Jazz"});
    db->add({.title = "Rocker", .categories = "Rock"});
    db->add({.title = "Both", .categories = "Jazz/Rock"});
    // Entry 1 of the category list is the library's own; the categories are 2 and on.
    db->addCategory("(entry 1)/Jazz/Rock");
    zuDbMod::setZuData(std::move(db));
    {
        platform::ManualTickClock clock;
        form1 window;
        window.CatBrowser = new CatBrowserControl(&window);
        window.startup.standIns.catBrowser = window.CatBrowser;
        FormLibraryPanes::attach(window);
        FormCategories::attach(window);
        FormDrops::attach(window);
        window.currentView = QStringLiteral("Library");
        emit window.browseCategories()->MouseUp();
        EXPECT_EQ(window.currentView.toLower(), "category");
        CatBrowserControl* browser = window.CatBrowser;
        EXPECT_FALSE(browser->isHidden());
        ZuListBox* list = browser->catList();
        const auto rowOf = [&](const QString& name) {
            for (int r = 2; r < list->RowCount(); ++r)
                if (list->Cell(r, 0) == name) return r;
            return -1;
        };
        const int jazzRow = rowOf("Jazz");
        const int rockRow = rowOf("Rock");
        ASSERT_GE(jazzRow, 2);
        ASSERT_GE(rockRow, 2);
        EXPECT_TRUE(browser->ticks()[0]);

        browser->clickRow(jazzRow, 40, false, false);
        EXPECT_EQ(window.catnum, jazzRow);
        EXPECT_EQ(browser->catpopsel, "/Jazz");
        cPlaylistControl* pane = window.cLibrary();
        ASSERT_EQ(pane->list()->listCount, 2);
        EXPECT_TRUE(pane->list()->listRecords[1] == jazz || pane->list()->listRecords[2] == jazz);

        const int fullHeight = list->height();
        browser->clickRow(rockRow, 5, false, false);  // Rock's box: both ticked
        EXPECT_EQ(window.catnum, -1);
        EXPECT_FALSE(browser->multigroup()->isHidden());
        // The list makes room for the match strip, 5 above it.
        EXPECT_EQ(list->geometry().bottom() + 1, browser->multigroup()->y() - 5);
        EXPECT_LT(list->height(), fullHeight);

        // Space with Ctrl (or the Control key, Meta or Alt) adds the selected row to the
        // ticks; alone it leaves that row the only tick.
        const struct {
            Qt::KeyboardModifiers held;
            bool jazzStays;
        } spaces[] = {{Qt::ControlModifier, true},
                      {Qt::MetaModifier, true},
                      {Qt::AltModifier, true},
                      {Qt::NoModifier, false}};
        for (const auto& c : spaces) {
            SCOPED_TRACE(c.held.toInt());
            browser->clickRow(jazzRow, 40, false, false);
            list->setListIndex(rockRow);
            QTest::keyClick(list, Qt::Key_Space, c.held);
            EXPECT_EQ(browser->ticks()[static_cast<std::size_t>(jazzRow)], c.jazzStays);
            EXPECT_TRUE(browser->ticks()[static_cast<std::size_t>(rockRow)]);
            EXPECT_EQ(window.catnum, c.jazzStays ? -1 : rockRow);
        }

        clock.advance(100);                // the left pane takes one switch at a time (its slide)
        emit browser->header()->Action();  // the header's close box
        EXPECT_EQ(window.currentView.toLower(), "library");
    }
    zuDbMod::setZuData(nullptr);
}

}  // namespace
