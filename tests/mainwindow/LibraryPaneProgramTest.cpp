// The library pane in the program's window: a search emptied within the view switch's guard
// time leaves the library recorded as the view shown, so the Category button still toggles;
// the Sort menu ticks the order the library shows; and a deck's tempo search and its end
// repaint the playlist, whose rows show the key of the library's order.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include "categories/CatBrowserControl.h"
#include "controls/ZuButton.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/DeckTempoWindow.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/panes/LeftPaneViews.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"
#include "support/WindowInFront.h"

namespace {

class LibraryPaneProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        w = opened.window;
        ASSERT_NE(w, nullptr);
        records = opened.addTones(3, 1.0);
        w->displaysongs(true);
        ASSERT_TRUE(windowInFront(w));
    }

    ZuSearchField* field() const { return w->cLibrary()->header()->search(); }

    // A click into the search field, which opens it with the keyboard.
    void focusSearchField() {
        QTest::mouseClick(field(), Qt::LeftButton);
        if (!field()->input()->hasFocus()) QTest::mouseClick(field()->input(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return field()->input()->hasFocus(); }, 30000));
    }
    // The field's text selected and deleted, as typed.
    void emptySearchField() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    }
    bool libraryShown() const {
        return w->cLibrary()->ViewName() == TR::TRLibrary() && field()->input()->text().isEmpty();
    }

    OpenedProgram opened;
    form1* w = nullptr;
    std::vector<std::int64_t> records;
};

TEST_F(LibraryPaneProgram, ASearchEmptiedAtOnceLeavesTheCategoryButtonToggling) {
    platform::ManualTickClock clock(1000000);
    ZuButtonMod::ZuButton* category = w->browseCategories();
    OpenedProgram::press(category);
    ASSERT_TRUE(waitUntil([&] { return w->currentView.toLower() == "category"; }, 30000));
    ASSERT_TRUE(category->value());

    // The search starts past the guard time of that switch and ends before its own is over.
    clock.advance(LeftPaneViews::kGuardTicks);
    focusSearchField();
    QTest::keyClicks(field()->input(), QStringLiteral("Tone"));
    ASSERT_TRUE(waitUntil([&] { return w->cLibrary()->ViewName() == TR::TRSearch(); }, 30000));
    emptySearchField();
    ASSERT_TRUE(waitUntil([&] { return libraryShown(); }, 30000))
        << w->cLibrary()->ViewName().toStdString();
    EXPECT_EQ(w->currentView.toLower(), "library");
    EXPECT_FALSE(category->value());
    EXPECT_EQ(w->cLibrary()->list()->listCount, 3);

    // The button's next press opens the browser beside the library.
    clock.advance(LeftPaneViews::kGuardTicks);
    OpenedProgram::press(category);
    EXPECT_TRUE(waitUntil([&] { return w->currentView.toLower() == "category"; }, 30000))
        << w->currentView.toStdString();
    EXPECT_TRUE(category->value());
    EXPECT_TRUE(w->CatBrowser->isVisible());
}

// The category list's floating bar is put back over its list while the category view shows, and is
// hidden at once with the others when the window is minimised.
TEST_F(LibraryPaneProgram, TheCategoryListsBarFollowsTheWindowAndHidesOnMinimise) {
    platform::ManualTickClock clock(1000000);
    OpenedProgram::press(w->browseCategories());
    ASSERT_TRUE(waitUntil([&] { return w->currentView.toLower() == "category"; }, 30000));
    ZuListBox* list = w->CatBrowser->catList();
    ZuFloatingScrollBar* bar = list->FloatScroll;
    ASSERT_NE(bar, nullptr);
    const auto overList = [&] {
        const QPoint edge = list->mapTo(bar->parentWidget(), QPoint(list->width() - 14, 0));
        return bar->x() == edge.x() && bar->height() > 1;
    };
    ASSERT_TRUE(waitUntil(overList, 30000));

    bar->setGeometry(0, 0, 10, 1);
    w->ResizeFloatingScrollbars(false);
    EXPECT_TRUE(overList()) << "bar at " << bar->x();

    bar->show();
    w->showMinimized();
    EXPECT_TRUE(waitUntil([&] { return bar->isHidden(); }, 30000));
    w->showNormal();
}

// The items of the library's Sort menu that carry a mark, the menu popped up by a click on
// the pane's header and closed again.
QStringList tickedSortItems(form1* w) {
    ZuSearchHeader* header = w->cLibrary()->header();
    QTest::mouseClick(header, Qt::LeftButton, {},
                      QPoint(header->width() / 2, header->height() / 2));
    QStringList ticked;
    if (!waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 30000))
        return {QStringLiteral("(no menu)")};
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (const QAction* action : menu->actions())
        if (action->isChecked()) ticked << action->objectName();
    menu->close();
    return ticked;
}

TEST_F(LibraryPaneProgram, TheSortMenuMarksNoItemAndTheCaptionNamesTheOrder) {
    EXPECT_EQ(tickedSortItems(w), QStringList{});

    // Artist chosen in the menu.
    ZuSearchHeader* header = w->cLibrary()->header();
    QTest::mouseClick(header, Qt::LeftButton, {},
                      QPoint(header->width() / 2, header->height() / 2));
    ASSERT_TRUE(
        waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, 30000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* artist = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("SortLibArtist")) artist = action;
    ASSERT_NE(artist, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(artist).center());
    ASSERT_TRUE(waitUntil([&] { return w->sortLib == TR::TRbyArtist(); }, 30000));

    EXPECT_TRUE(w->cLibrary()->header()->header()->caption.contains(TR::TRbyArtist()));
    EXPECT_EQ(tickedSortItems(w), QStringList{});
}

TEST_F(LibraryPaneProgram, ADecksTempoSearchAndItsEndRepaintThePlaylistsTimeColumn) {
    zuDb& db = zuDbMod::zuData();
    for (std::int64_t r : records) db.bpm(r, 0, QStringLiteral("128.0"));
    ZuList* playlist = w->cPlaylist()->list();
    for (std::int64_t r : records) playlist->insertRow(r, playlist->cueCount() + 1, false);
    ASSERT_EQ(playlist->mode, 0) << "the rows show the order's key beside the title";
    // The playlist's first rows as the window shows them, and as the list paints them now.
    const QRect rows(0, 0, playlist->width(), 60);
    const auto shown = [&] {
        const QRect at(playlist->mapTo(w, rows.topLeft()), rows.size());
        return w->screen()
            ->grabWindow(w->winId(), at.x(), at.y(), at.width(), at.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto painted = [&] {
        return playlist->grab(rows).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage lengths = painted();

    Seam<DeckTempoWindow>::get().searchLibraryByBpm(QStringLiteral("128"));
    ASSERT_TRUE(waitUntil([&] { return w->cLibrary()->ViewName() == TR::TRSearch(); }, 30000));
    ASSERT_NE(painted(), lengths) << "the rows show the BPM in the library's BPM order";
    EXPECT_TRUE(waitUntil([&] { return shown() == painted(); }, 30000))
        << "the window still shows the track lengths";

    emptySearchField();
    ASSERT_TRUE(waitUntil([&] { return libraryShown(); }, 30000))
        << w->cLibrary()->ViewName().toStdString();
    EXPECT_NE(w->sortLib, TR::TRbyBPM());
    EXPECT_TRUE(waitUntil([&] { return shown() == painted(); }, 30000))
        << "the window still shows the BPM";
}

}  // namespace
