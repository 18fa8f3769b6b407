// The print windows' frame: Escape and Ctrl+. cancel, a plain "." does not, a cancelled
// print dialog keeps the window open with its choices, and the page setup confirmed in one
// window is kept for it (as text that gives the same setup back) and not for the other.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/WindowEffects.h"
#include "tools/print/PrintListBox.h"
#include "tools/print/PrintOptions.h"

namespace {

class FlagHost : public LibraryToolsHostDefaults {
  public:
    void setSecondaryModalVisible(bool on) override { modal = on; }
    bool modal = false;
};

TEST(PrintFrame, EscapeAndCtrlPeriodCancelAPlainPeriodDoesNot) {
    PrintOptions w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Period);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The next widget Tab reaches from `w`.
QWidget* nextTab(QWidget* w) {
    QWidget* at = w->nextInFocusChain();
    while (at != w && !(at->focusPolicy() & Qt::TabFocus)) at = at->nextInFocusChain();
    return at;
}

// The boxes stand in three columns of nine, rows 24 apart; the note is in the small bold
// font; Tab goes through the boxes and buttons in each window's designed order; a fade
// shows the window at once, as an alert panel.
TEST(PrintFrame, TheBoxesTheNoteAndTheKeyboardOrder) {
    PrintListBox w;
    w.setWindowOpacity(0.5);
    encodedecode::fadeMe(&w, false, -1);
    ASSERT_TRUE(w.isVisible());
    EXPECT_NEAR(w.windowOpacity(), 0.5, 0.01) << "no fade changes its opacity";
    EXPECT_EQ(w.box(1)->y() - w.box(0)->y(), 24);
    EXPECT_EQ(w.box(9)->y(), w.box(0)->y());
    EXPECT_GT(w.box(9)->x(), w.box(0)->x());
    EXPECT_TRUE(w.printDetails()->font().bold());
    EXPECT_LT(w.printDetails()->font().pointSizeF(), w.font().pointSizeF());
    EXPECT_EQ(nextTab(w.box(25)), w.continueButton());
    EXPECT_EQ(nextTab(w.continueButton()), w.cancelButton());
    EXPECT_EQ(nextTab(w.cancelButton()), w.pageSetupButton());
    EXPECT_EQ(nextTab(w.pageSetupButton()), w.box(26));
    w.hide();
    // The track print window goes through all 27 fields, then Continue, Page Setup, Cancel.
    PrintOptions fields;
    EXPECT_EQ(nextTab(fields.box(25)), fields.box(26));
    EXPECT_EQ(nextTab(fields.box(26)), fields.continueButton());
    EXPECT_EQ(nextTab(fields.continueButton()), fields.pageSetupButton());
    EXPECT_EQ(nextTab(fields.pageSetupButton()), fields.cancelButton());
}

TEST(PrintFrame, ACancelledPrintDialogKeepsTheWindowAndItsTicks) {
    FlagHost host;
    ScopedSeam<LibraryToolsHost> hostSeam{&host};
    PrintOptions w;
    int asked = 0;
    // The application knows a secondary modal window is up while the dialog shows.
    w.askPrinter = [&](QPrinter&, QWidget*) {
        EXPECT_TRUE(host.modal);
        return ++asked, false;
    };
    w.box(5)->setChecked(true);
    w.show();
    w.continueButton()->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.box(5)->isChecked());
    w.continueButton()->click();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(host.modal);
}

TEST(PrintFrame, ThePageSetupIsKeptPerWindow) {
    PrintOptions tracks;
    PrintListBox lists;
    bool confirm = true;
    QPrinter* shown = nullptr;
    tracks.askPageSetup = [&](QPrinter& printer, QWidget*) {
        shown = &printer;
        printer.setPageSize(QPageSize(QPageSize::A5));
        printer.setPageOrientation(QPageLayout::Landscape);
        return confirm;
    };
    tracks.PageSetup_Action();
    ASSERT_FALSE(tracks.printersettings.isEmpty());
    EXPECT_TRUE(lists.printersettings.isEmpty());

    const std::unique_ptr<QPrinter> next = tracks.preparedPrinter();
    EXPECT_EQ(next->pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_EQ(next->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_NE(lists.preparedPrinter()->pageLayout().pageSize().id(), QPageSize::A5);

    // A cancelled page setup changes nothing.
    const QString kept = tracks.printersettings;
    confirm = false;
    tracks.askPageSetup = [&](QPrinter& printer, QWidget*) {
        printer.setPageSize(QPageSize(QPageSize::A3));
        return false;
    };
    tracks.PageSetup_Action();
    EXPECT_EQ(tracks.printersettings, kept);
    EXPECT_NE(shown, nullptr);
}

}  // namespace
