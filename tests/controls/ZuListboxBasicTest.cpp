// The basic list box: row colours by selection, focus and stripes, and the right click that
// selects the row under the pointer unless it is selected already, then shows the owner's
// menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include "controls/ZuListboxBasic.h"
#include "support/WaitUntil.h"

namespace {

// Replaces the step that would open the menu with a counter, so a right click runs through the
// list's own handling and the test can read how often a menu was about to appear, with no popup
// left waiting for input.
struct ProbeList : ZuListboxBasic {
    using ZuListboxBasic::ZuListboxBasic;
    int menus = 0;
    void popUp(QMenu&, QPoint) override { ++menus; }
};

// The window is a member and the two child widgets are plain pointers that it owns: destroying the
// window frees the list and the line edit, so nothing here deletes them.
class ListboxBasicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list = new ProbeList(&window);
        other = new QLineEdit(&window);
        list->setColumnCount(1);
        list->setRowCount(6);
        for (int r = 0; r < 6; ++r) list->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
        list->setGeometry(0, 0, 200, 200);
        other->setGeometry(0, 210, 100, 20);
        window.resize(220, 240);
        window.show();
        window.activateWindow();
        // A widget reports focus only inside the active window, so the focus checks in the colour
        // test depend on this wait.
        waitUntil([this] { return window.isActiveWindow(); });
    }
    QColor base() const { return list->palette().color(QPalette::Base); }
    QColor stripe() const { return list->palette().color(QPalette::AlternateBase); }
    // Sends the context menu event straight to the viewport with no mouse press before it, so a
    // change of selection comes from the handling of that event and not from the table's normal
    // press handling.
    void rightClickRow(int row) {
        const QRect cell = list->visualItemRect(list->item(row, 0));
        const QPoint at = cell.center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    }
    // Rows come out in ascending order, whatever order they were selected in, so tests can compare
    // with a sorted list.
    std::vector<int> selectedRows() const {
        std::vector<int> out;
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->selectionModel()->isRowSelected(r, QModelIndex())) out.push_back(r);
        return out;
    }

    QWidget window;
    ProbeList* list = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(ListboxBasicTest, RowColoursFollowSelectionFocusAndStripes) {
    for (int r = 0; r < 6; ++r) EXPECT_EQ(list->rowBackground(r), r % 2 ? stripe() : base()) << r;
    // The rows are painted so.
    const QImage shown = list->viewport()->grab().toImage();
    // The cell rectangle is in viewport coordinates, like the grabbed image. Sampling at x = 2,
    // near the left edge, keeps away from the middle of the cell.
    for (int r : {0, 1}) {
        const int y = list->visualItemRect(list->item(r, 0)).center().y();
        EXPECT_EQ(QColor(shown.pixel(2, y)), r % 2 ? stripe() : base()) << r;
    }
    list->stripedRows = false;
    EXPECT_EQ(list->rowBackground(1), base());
    // Stripes go back on before row 3 is selected: being odd it would be striped, so the next
    // checks also show that selection wins over the stripe.
    list->stripedRows = true;
    list->selectRow(3);
    list->setFocus();
    waitUntil([this] { return list->hasFocus(); });
    EXPECT_EQ(list->rowBackground(3), list->palette().color(QPalette::Active, QPalette::Highlight));
    other->setFocus();
    waitUntil([this] { return other->hasFocus(); });
    // The window stays the same; moving the focus to the line edit is enough to turn the highlight
    // from the active to the inactive colour.
    EXPECT_EQ(list->rowBackground(3),
              list->palette().color(QPalette::Inactive, QPalette::Highlight));
}

TEST_F(ListboxBasicTest, ARightClickSelectsTheRowUnderThePointerUnlessSelected) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    int asked = 0;
    list->ConstructContextualMenu = [&](QMenu& menu, QPoint) {
        ++asked;
        menu.addAction(QStringLiteral("Edit"));
        return true;
    };
    rightClickRow(4);
    EXPECT_EQ(selectedRows(), std::vector<int>{4});
    // Inside a multiple selection the selection stays as it was.
    list->selectRow(1);
    // Select without Clear adds row 2 to row 1, which extended selection allows. The right click
    // on row 2 then lands inside the selection {1, 2}.
    list->selectionModel()->select(list->model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rightClickRow(2);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 2}));
    // The owner is asked on both clicks, also on the one that left the selection alone.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(list->menus, 2);
    // An owner that answers false shows no menu.
    list->ConstructContextualMenu = [](QMenu&, QPoint) { return false; };
    rightClickRow(0);
    EXPECT_EQ(list->menus, 2);
}

}  // namespace

// A tree of the dialogs takes the same right click, through its window as the user gives it.
TEST(ListboxBasicTree, ARightClickThroughTheWindowSelectsTheTreesRow) {
    QWidget window;
    auto* tree = new ZuListboxBasicOf<QTreeWidget>(&window);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int r = 0; r < 4; ++r) tree->addTopLevelItem(new QTreeWidgetItem({QString::number(r)}));
    tree->setGeometry(0, 0, 200, 150);
    int asked = 0;
    // Counts the request and answers false through the comma operator. This tree has no popUp
    // override, so a true answer would go on to the real menu.
    tree->ConstructContextualMenu = [&](QMenu&, QPoint) { return ++asked, false; };
    window.resize(220, 170);
    window.show();
    QApplication::processEvents();
    const QPoint at = tree->visualItemRect(tree->topLevelItem(2)).center();
    // The click enters at the window, so the row's point is mapped from the viewport to window
    // coordinates. Qt turns the button event into the context menu request, which rightClickRow
    // supplies by hand.
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                      tree->viewport()->mapTo(&window, at));
    EXPECT_TRUE(tree->topLevelItem(2)->isSelected());
    EXPECT_EQ(asked, 1);
}
