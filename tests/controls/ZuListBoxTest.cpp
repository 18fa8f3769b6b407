// The themed list box: the overlay's range, the disclosure zone, collapsing a folder's rows,
// the right click's row, hot keys, dragging, and the row and text colours it paints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "controls/SkinColor.h"
#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuListBox.h"
#include "controls/ZuListBoxHeader.h"
#include "controls/ZuListServices.h"
#include "core/encodedecode_state.h"
#include "support/WaitUntil.h"

namespace {

// Stands in for the list box in the tests that use the fixture. Menus and drags are counted
// instead of run, so a right click or a drag returns at once and the test can go on to check the
// list's state.
struct ProbeListBox : ZuListBox {
    using ZuListBox::ZuListBox;
    int menus = 0;
    int drags = 0;
    void popUp(QMenu&, QPoint) override { ++menus; }
    // The data arrives with its ownership. No QDrag exists here to take it over, so it is deleted
    // once the drag is counted.
    void runDrag(QMimeData* data, const QImage&) override {
        ++drags;
        delete data;
    }
    // startDrag is protected in Qt's item views. Calling it from here starts a drag without a
    // press and a move past the drag distance.
    void dragNow() { startDrag(Qt::CopyAction); }
};

class ListBoxTest : public ::testing::Test {
  protected:
    // Both controls are children of the window, which deletes them. Rows of 20 in a height of 210
    // give ten whole rows and a remainder of 10 points, so the tests also see that a partly
    // visible row is not counted. The line edit is there to take the focus away from the list.
    void SetUp() override {
        list = new ProbeListBox(&window);
        other = new QLineEdit(&window);
        list->setRowHeight(20);
        list->setGeometry(0, 0, 200, 210);
        other->setGeometry(0, 220, 100, 20);
        window.resize(220, 250);
    }
    // Key and focus tests need an active window, because Qt gives keyboard focus only to widgets
    // in one. The result of the wait is not checked, so a timeout shows up in the expectations
    // that follow.
    void show() {
        window.show();
        window.activateWindow();
        waitUntil([this] { return window.isActiveWindow(); });
    }
    void fill(int rows) {
        for (int r = 0; r < rows; ++r) list->AddRow({QString::number(r), "b"});
    }
    // The result is in viewport coordinates, as mouse events sent to the viewport need it: x
    // counts from the cell's left edge and y is the middle of the row.
    QPoint cellPoint(int row, int x) const {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        return QPoint(cell.left() + x, cell.center().y());
    }
    QWidget window;
    ProbeListBox* list = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ListBoxTest, OverlayRangeFollowsVisibleRowsHeadingAndHorizontalBar) {
    struct Case {
        int rows;
        bool heading;
        bool horizontalBar;
        int maximum;
        int pageStep;
    };
    // The page is the count of whole rows that fit, and the maximum is the rows less the page.
    // With a heading, 210 - 20 = 190 holds 9 rows and 100 - 9 = 91; a horizontal bar of 15 leaves
    // 175, so 8 and 92. Five rows on a page of ten give -5: the maximum is not cut off at zero.
    for (const Case c : {Case{100, true, false, 91, 9}, Case{100, true, true, 92, 8},
                         Case{5, false, false, -5, 10}}) {
        // The same list serves all the cases, so the rows of the one before have to go first.
        list->DeleteAllRows();
        list->setHasHeading(c.heading);
        list->horizontalHeader()->setFixedHeight(20);
        list->setHorizontalScrollBarPolicy(c.horizontalBar ? Qt::ScrollBarAlwaysOn
                                                           : Qt::ScrollBarAlwaysOff);
        show();
        fill(c.rows);
        list->FloatScrollRefresh();
        EXPECT_EQ(list->FloatScroll->maximum(), c.maximum) << c.rows << c.horizontalBar;
        EXPECT_EQ(list->FloatScroll->pageStep(), c.pageStep) << c.rows << c.horizontalBar;
        EXPECT_EQ(list->FloatScroll->value(), 0);
        EXPECT_EQ(list->ScrollPosition(), 0);
        // The bar stands below the heading and above the horizontal scroll bar.
        list->resize(list->width(), list->height() + 1);
        EXPECT_EQ(list->FloatScroll->height(),
                  list->height() - (c.heading ? 20 : 0) - (c.horizontalBar ? 15 : 0))
            << c.rows << c.horizontalBar;
    }
}

TEST_F(ListBoxTest, RemovingRowsPullsTheScrollPositionBackToTheNewMaximum) {
    list->setHasHeading(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    show();
    fill(100);
    // 80 is within the first range, whose maximum is 100 - 10 = 90. After thirty removals the
    // maximum is 60, so the old position would lie past the end.
    list->setScrollPosition(80);
    list->FloatScrollRefresh();
    EXPECT_EQ(list->FloatScroll->value(), 80);
    for (int r = 0; r < 30; ++r) list->RemoveRow(0);
    list->FloatScrollRefresh();
    EXPECT_EQ(list->FloatScroll->maximum(), 70 - 10);
    EXPECT_EQ(list->ScrollPosition(), 60);
}

// The faded bar still lies over the strip 14 to 4 points inside the right edge: a click there
// selects the row under it, and the pointer there brings the bar back.
TEST_F(ListBoxTest, AFadedOverlayLetsTheStripClickAndHoverReachTheList) {
    // Fifty rows are more than fit, so there is something to scroll and the bar can show.
    fill(50);
    list->setHasHeading(false);
    show();
    ZuFloatingScrollBar* bar = list->FloatScroll;
    bar->ShowMe();
    ASSERT_TRUE(bar->isVisible());
    bar->setOpacity(0);  // where the fade ends
    const QPoint row = list->viewport()->mapTo(list, cellPoint(3, 0));
    // 9 points inside the right edge of a 200-point list is x = 191, within the strip from 186 to
    // 196 that the bar covers.
    const QPoint strip = list->mapTo(&window, QPoint(list->width() - 9, row.y()));
    // The click goes to the window and not to the viewport, so Qt itself picks the widget under
    // the point. Sent straight to the viewport it would pass the bar by and prove nothing.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, strip);
    EXPECT_EQ(list->ListIndex(), 3);

    // 20 points lower is one row down, still inside the strip, so the pointer really moves.
    QTest::mouseMove(window.windowHandle(), strip + QPoint(0, 20));
    EXPECT_TRUE(waitUntil([&] { return !bar->faded(); }, 30000)) << bar->opacity();
}

TEST_F(ListBoxTest, OnlyTheZoneLeftOfTheIndentOpensAFolder) {
    show();
    list->AddFolder({"folder"});
    // With the indent at 30 the zone runs from x = 17 to x = 29. The test clicks both of its ends
    // and the first point outside on either side.
    list->setCellAlignmentOffset(0, 30);
    int clicks = 0, opened = 0;
    // The comma counts the click and then returns false.
    list->CellClick = [&](int, int, int, int) { return ++clicks, false; };
    list->ExpandRow = [&](int) { ++opened; };
    // Just outside the zone the clicks reach CellClick and leave the folder closed. The clicks at
    // 17 and 29 toggle the folder and never raise CellClick, so the count stays at 2.
    for (const int x : {16, 30}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellPoint(0, x));
        EXPECT_FALSE(list->Expanded(0)) << x;
    }
    EXPECT_EQ(clicks, 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellPoint(0, 17));
    EXPECT_TRUE(list->Expanded(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellPoint(0, 29));
    EXPECT_FALSE(list->Expanded(0));
    EXPECT_EQ(clicks, 2);
    // Only the opening raises ExpandRow; the closing click at 29 does not.
    EXPECT_EQ(opened, 1);
}

TEST_F(ListBoxTest, CollapsingRemovesTheRowsOfLargerIndentBelow) {
    const std::vector<int> indents{0, 0, 0, 16, 32, 32, 16, 0, 0};
    // Removal runs down from the collapsed row and stops at the first row whose indent is not
    // larger. Row 3 has indent 16, so rows 4 and 5 at 32 go and row 6 at 16 stops it. Row 2 has
    // indent 0, so rows 3 to 6 go and row 7 stops it.
    for (const int collapsed : {3, 2}) {
        list->DeleteAllRows();
        for (std::size_t r = 0; r < indents.size(); ++r) {
            list->InsertRow(int(r), {QString::number(r)}, true);
            list->setCellAlignmentOffset(int(r), indents[r]);
        }
        // The row is opened first so that closing it is a real change.
        list->setExpanded(collapsed, true);
        // No row has the number -1, so a handler that is not called fails the check.
        int raised = -1;
        list->CollapseRow = [&](int row) { raised = row; };
        list->setExpanded(collapsed, false);
        EXPECT_EQ(raised, collapsed);
        const QStringList expected = collapsed == 3 ? QStringList{"0", "1", "2", "3", "6", "7", "8"}
                                                    : QStringList{"0", "1", "2", "7", "8"};
        QStringList rows;
        for (int r = 0; r < list->RowCount(); ++r) rows << list->Cell(r, 0);
        EXPECT_EQ(rows, expected) << collapsed;
    }
}

TEST_F(ListBoxTest, RightClickSelectsTheRowUnderThePointerBelowTheHeading) {
    // Two rows have to be selected at once to tell a click inside the selection from one outside
    // it.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setHasHeading(true);
    show();
    fill(10);
    // The handler adds an item and returns true, and both right clicks then reach popUp, which
    // makes the menu count 2.
    list->ConstructContextualMenu = [](QMenu& menu, QPoint) {
        menu.addAction("x");
        return true;
    };
    auto rightClick = [&](int row) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, cellPoint(row, 5),
                                list->viewport()->mapToGlobal(cellPoint(row, 5)));
        QApplication::sendEvent(list->viewport(), &event);
    };
    list->selectRow(1);
    list->selectRow(4);
    // Row 4 belongs to the selection, so the whole selection stays. Row 2 does not, so the click
    // there replaces the selection with that row alone.
    rightClick(4);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_TRUE(list->Selected(4));
    rightClick(2);
    EXPECT_FALSE(list->Selected(1));
    EXPECT_FALSE(list->Selected(4));
    EXPECT_TRUE(list->Selected(2));
    EXPECT_EQ(list->menus, 2);
}

// A host that reports a hot key as held for every key press and notes what it is asked to play.
struct HeldHotKeys : ZuListHostDefaults {
    QStringList played;
    bool hotKeyHeld() const override { return true; }
    void playHotKey(const QString& key) override { played << key; }
};

TEST_F(ListBoxTest, AHeldHotKeyPlaysAndIsNeverTyped) {
    show();
    fill(3);
    int keys = 0;
    list->KeyDown = [&](const QString&) { return ++keys, false; };
    QTest::keyClick(list, Qt::Key_Q);
    EXPECT_EQ(keys, 1);
    HeldHotKeys host;
    // install hands back the host that was there. It is put back before the expectations, since
    // the new host is a local and must not stay installed after the test.
    ZuListHost* before = Seam<ZuListHost>::install(&host);
    QTest::keyClick(list, Qt::Key_Q);
    Seam<ZuListHost>::install(before);
    // The second press went to the host alone: KeyDown still stands at the one call made before
    // the host was installed.
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(host.played, QStringList{"q"});
}

TEST_F(ListBoxTest, ArrowsCloseAndOpenTheSelectedFolder) {
    show();
    list->AddFolder({"a"});
    list->setCellAlignmentOffset(0, 16);
    // The child's indent of 32 is larger than the folder's 16. That is what makes it part of the
    // folder, so the left arrow removes it again.
    list->ExpandRow = [&](int row) {
        list->InsertRow(row + 1, {"child"});
        list->setCellAlignmentOffset(row + 1, 32);
    };
    list->setListIndex(0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->RowCount(), 2);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->RowCount(), 1);
}

TEST_F(ListBoxTest, TheOwnerDecidesWhetherARowDrags) {
    list->setColumnCount(3);
    // Three columns of 150 make a row 450 wide, more than the control's 200, so the drag picture
    // has to be cut.
    for (int c = 0; c < 3; ++c) list->setColumnWidth(c, 150);
    fill(3);
    list->setListIndex(1);
    list->DragRow = [](QMimeData& data, int row) {
        data.setText(QString::number(row));
        // Returning false for row 1 stops the drag although the data has already been filled in,
        // so runDrag is not reached.
        return row != 1;
    };
    list->dragNow();
    EXPECT_EQ(list->drags, 0);
    list->setListIndex(2);
    list->dragNow();
    EXPECT_EQ(list->drags, 1);
    EXPECT_EQ(list->dragPicture(2).size(), QSize(200, 22));  // cut to the control's width
}

TEST_F(ListBoxTest, MovesWithAButtonHeldAreNotRaised) {
    show();
    fill(3);
    int moves = 0;
    list->MouseMove = [&](int, int) { ++moves; };
    QTest::mouseMove(list->viewport(), cellPoint(0, 10));
    waitUntil([&] { return moves > 0; });
    // One simulated move may raise more than one call, so the count reached so far is the base for
    // the comparison and not a fixed 1.
    const int free = moves;
    EXPECT_GT(free, 0);
    // A move has no button that caused it, hence NoButton; the held button is given in the set of
    // buttons after it.
    QMouseEvent held(QEvent::MouseMove, cellPoint(1, 10),
                     list->viewport()->mapToGlobal(cellPoint(1, 10)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &held);
    EXPECT_EQ(moves, free);
}

// The heading takes its pressed colour while the button is down with the pointer in its band:
// dragged out of the band it loses it, back in the band it has it again.
TEST_F(ListBoxTest, TheHeadingIsPressedWhileThePointerStaysInItsBand) {
    list->setHasHeading(true);
    fill(3);
    show();
    auto* heading = dynamic_cast<ZuListBoxHeader*>(list->horizontalHeader());
    ASSERT_NE(heading, nullptr);
    const QColor resting = heading->fillColour();
    QWidget* band = heading->viewport();
    // Moves are built by hand to carry the held left button, with the position in the band's own
    // coordinates even when it lies outside the band.
    const auto drag = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, band->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(band, &move);
    };
    QTest::mousePress(band, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_TRUE(heading->pressed());
    const QColor pressed = heading->fillColour();
    EXPECT_NE(pressed, resting);
    drag(QPoint(40, heading->height() + 30));
    EXPECT_FALSE(heading->pressed());
    EXPECT_EQ(heading->fillColour(), resting);
    drag(QPoint(40, 5));
    EXPECT_EQ(heading->fillColour(), pressed);
    QTest::mouseRelease(band, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(heading->fillColour(), resting);

    // A press begun in the rows and dragged up into the band presses the heading too.
    QWidget* rows = list->viewport();
    // While a button is down, Qt keeps sending the moves to the widget that was pressed. The point
    // over the heading is therefore given in the coordinates of the rows, where it lies above
    // their top edge.
    const QPoint inRows(40, 10),
        overHeading = rows->mapFromGlobal(band->mapToGlobal(QPoint(40, 5)));
    QTest::mousePress(rows, Qt::LeftButton, {}, inRows);
    EXPECT_FALSE(heading->pressed());
    QMouseEvent up(QEvent::MouseMove, overHeading, rows->mapToGlobal(overHeading), Qt::NoButton,
                   Qt::LeftButton, {});
    QApplication::sendEvent(rows, &up);
    EXPECT_TRUE(heading->pressed());
    EXPECT_EQ(heading->fillColour(), pressed);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, overHeading);
    EXPECT_FALSE(heading->pressed());
}

TEST_F(ListBoxTest, ThemeRowColoursFollowStripesSelectionAndFocus) {
    using namespace SkinColor;
    show();
    fill(4);
    // Stripes alternate from row 0: even rows take the low bar colour, odd rows the bar colour.
    list->drawStripes = true;
    EXPECT_EQ(list->rowBackground(0), toQColor(ListBarColorLow()));
    EXPECT_EQ(list->rowBackground(1), toQColor(ListBarColor()));
    EXPECT_EQ(list->rowBackground(2), toQColor(ListBarColorLow()));
    list->setFocus();
    list->setListIndex(1);
    // The colours of a selected row depend on the focus, so the checks below mean nothing unless
    // the list really has it.
    ASSERT_TRUE(list->focused);
    // With focus the selected row swaps the two list colours: the font colour fills it and the
    // back colour writes on it. Without focus the fill is muted to a saturation of 0.2 and the
    // text returns to the font colour.
    EXPECT_EQ(list->rowBackground(1), toQColor(ListFontColor()));
    EXPECT_EQ(list->cellTextColor(1), toQColor(ListBackColor()));
    other->setFocus();
    ASSERT_FALSE(list->focused);
    const QColor muted = list->rowBackground(1);
    EXPECT_NEAR(muted.hsvSaturationF(), 0.2, 0.01);
    EXPECT_EQ(list->cellTextColor(1), toQColor(ListFontColor()));
    // Row 1 is still selected, but with the selection not drawn it falls back to its stripe
    // colour.
    list->drawSelection = false;
    EXPECT_EQ(list->rowBackground(1), toQColor(ListBarColor()));
    list->useSystemColors = true;
    // System colours show the selected row in the highlight of an inactive window, even with
    // drawSelection still false.
    EXPECT_EQ(list->rowBackground(1),
              list->palette().color(QPalette::Inactive, QPalette::Highlight));
    EXPECT_EQ(list->rowBackground(3), list->palette().color(QPalette::AlternateBase));
    EXPECT_EQ(list->rowBackground(2), list->palette().color(QPalette::Base));
}

// The system version the program declares, for the drawing that follows it.
struct ProgramSystemVersion {
    // Member initialisers run before the constructor's body, so this holds the version from before
    // the change. The destructor puts it back, also when an ASSERT leaves the test early.
    const double saved = encodedecode::macOSVersion();
    ProgramSystemVersion() { encodedecode::setmacOSVersion(encodedecode::kSystemVersion); }
    ~ProgramSystemVersion() { encodedecode::setmacOSVersion(saved); }
};

TEST(ListBoxDrawing, TriangleWidthFollowsTheEvenRowHeight) {
    const ProgramSystemVersion version;
    auto width = [](int rowHeight) {
        const QPolygonF t = ZuListBox::disclosureTriangle(rowHeight, 30, true);
        return t.boundingRect().width();
    };
    // An odd height counts as the even one below it: 17 gives the same 6 as 16.
    EXPECT_DOUBLE_EQ(width(16), 6);
    EXPECT_DOUBLE_EQ(width(17), 6);
    EXPECT_DOUBLE_EQ(width(20), 8);
    EXPECT_DOUBLE_EQ(width(24), 8);
    // Collapsed it points right, left of the indent; the program's system draws the open
    // chevron, 0.588 of its width deep and half a point higher than the filled triangle.
    ASSERT_TRUE(ZuListBox::chevronDisclosure());
    const QPolygonF right = ZuListBox::disclosureTriangle(16, 30, false);
    EXPECT_LT(right.boundingRect().right(), 30);
    EXPECT_DOUBLE_EQ(right.boundingRect().height(), 6);
    EXPECT_DOUBLE_EQ(right.boundingRect().width(), 6 * 0.588);
    // The middle of a 16-point row is 8. Half the height of 6 takes it to 5, and the half point to
    // 4.5.
    EXPECT_DOUBLE_EQ(right[0].y(), 8 - 3 - 0.5);
    const QRectF down = ZuListBox::disclosureTriangle(16, 30, true).boundingRect();
    EXPECT_DOUBLE_EQ(down.height(), 6 * 0.588);
}

TEST(ListBoxDrawing, AFolderRowShowsAnOpenChevron) {
    const ProgramSystemVersion version;
    ZuListBox list;
    list.resize(200, 100);
    list.setRowHeight(20);
    list.AddFolder({QStringLiteral("Folder")});
    list.setCellAlignmentOffset(0, 30);
    list.show();
    QImage image(list.viewport()->size(), QImage::Format_ARGB32);
    list.viewport()->render(&image);
    // The chevron runs from (19, 5.5) to (23.7, 9.5) and back to (19, 13.5): inside its angle
    // nothing is filled and the row colour shows through; on its arms the text colour.
    const auto near = [](const QColor& a, const QColor& b) {
        // The differences of the three channels are added up and must stay below 24, which allows
        // for the slight blending of smoothed edges.
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               24;
    };
    EXPECT_TRUE(near(image.pixelColor(20, 10), list.rowBackground(0)));
    EXPECT_FALSE(near(image.pixelColor(23, 9), list.rowBackground(0)));
}

TEST(ListBoxDrawing, CheckBoxesAreInsetByTheColumnOffsetAndCachedPerColour) {
    EXPECT_EQ(ZuListBox::checkBoxInset(17), 2);
    EXPECT_EQ(ZuListBox::checkBoxInset(0), 1);
    // The inset grows with the offset, and an offset of zero still leaves 1.
    EXPECT_EQ(ZuListBox::checkBoxInset(40), 5);
    const QImage off = ZuListBox::checkBoxPicture(false, 17, 16, QColor(0x336699));
    // The picture is twice the asked 17 points on each side.
    EXPECT_EQ(off.size(), QSize(34, 34));
    EXPECT_NE(off, ZuListBox::checkBoxPicture(true, 17, 16, QColor(0x336699)));
    // QImage compares the pixels, so this holds whether the picture was kept or drawn again. The
    // checked one made in between must not have replaced it.
    EXPECT_EQ(off, ZuListBox::checkBoxPicture(false, 17, 16, QColor(0x336699)));
}

}  // namespace
