// The library list under the mouse in the program's window: Shift-clicks select from the
// selection to the clicked row.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/form1.h"
#include "support/OpenedProgram.h"
#include "support/WaitUntil.h"

namespace {

// The program with 40 one-second tones in its library pane.
class LibraryListProgram {
  public:
    LibraryListProgram() {
        opened_ = std::make_unique<OpenedProgram>();
        w = opened_->window;
        if (!w) return;
        opened_->addTones(40, 1.0);
        w->displaysongs(true);
        list = w->cLibrary()->list();
    }

    // The window shown and active, the list holding more rows than it shows.
    bool ready() {
        if (!w) return false;
        if (!waitUntil([&] { return w->isVisible(); }, 15000)) return false;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) &&
               waitUntil([&] { return list->listCount == 40 && list->rowCount > 0; }, 10000) &&
               list->rowCount < 40;
    }

    // A point of display slot `slot` at `x` in the list, in the window's coordinates.
    QPoint atSlot(int slot, int x) const {
        const int pitch = list->rowHeight + list->rowSpace;
        return list->mapTo(w, QPoint(x, (slot - 1) * pitch + pitch / 2));
    }

    void click(QPoint at, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, keys, at);
    }

    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (int row = 1; row <= list->listCount; ++row)
            if (list->Selected(row)) rows.push_back(row);
        return rows;
    }

  private:
    std::unique_ptr<OpenedProgram> opened_;

  public:
    form1* w = nullptr;
    ZuList* list = nullptr;
};

TEST(LibraryListMouseProgram, AShiftClickSelectsFromTheSelectionToTheClickedRow) {
    LibraryListProgram p;
    ASSERT_TRUE(p.ready());
    struct Case {
        const char* what;
        std::vector<int> before;
        int clicked;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"on the only selected row", {3}, 3, {3}},
        {"on a selected row above another", {3, 6}, 3, {3, 6}},
        {"above the selection", {6}, 3, {3, 4, 5, 6}},
        {"below the selection", {3}, 6, {3, 4, 5, 6}},
        {"with nothing selected", {}, 4, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.list->listIndex(true, 0);  // nothing selected, no current row
        for (int row : c.before) p.list->setSelected(row, true);
        p.click(p.atSlot(c.clicked, p.list->width() / 2), Qt::ShiftModifier);
        EXPECT_TRUE(waitUntil([&] { return p.selectedRows() == c.after; }, 5000))
            << "selected " << ::testing::PrintToString(p.selectedRows());
    }
    QTest::mouseMove(p.w->windowHandle(), p.atSlot(8, 20));  // Shift no longer held
}

}  // namespace
