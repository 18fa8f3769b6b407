// The print windows' frame: Escape and Ctrl+. cancel, a plain "." does not, a cancelled
// print dialog keeps the window open with its choices, and the page setup confirmed in one
// window is kept for it (as text that gives the same setup back) and not for the other.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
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
