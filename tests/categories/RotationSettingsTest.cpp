// The rotation settings window offscreen: the reshuffle schedules list, choosing schedules,
// Reshuffle Now, sorting by Last Date, the reconciliation box, and what `dialog` stores.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

#include "CategoryTestLibrary.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "mainwindow/categories/CategorySettings.h"
#include "platform/TickClock.h"

namespace {

class RotationSettingsTest : public CategoriesTestBase, public ::testing::Test {
  protected:
    RotationSettingsTest() { fields.rotation = &window.rotation(); }
    QTreeWidgetItem* row(int r) { return window.categories()->topLevelItem(r); }
    QStringList column(int c) {
        QStringList cells;
        for (int r = 0; r < window.categories()->topLevelItemCount(); ++r)
            cells.append(row(r)->text(c));
        return cells;
    }
    CategorySettings window{db};
};

TEST_F(RotationSettingsTest, ListShowsSchedulesAndLastDates) {
    db.reshuffleMode(2, QStringLiteral("never"));      // Jazz: case does not matter
    db.reshuffleMode(3, QStringLiteral("Sometimes"));  // Pop: no such schedule
    db.reshuffleMode(4, QStringLiteral("At Startup"));
    db.reshuffleStamp(5, QStringLiteral("2026-03-04 10:00:00"));  // Soul
    window.buildCatList();
    EXPECT_EQ(column(0), (QStringList{"Jazz", "Pop", "Rock", "Soul"}));
    EXPECT_EQ(column(1),
              (QStringList{TR::TRNever(), QString(), TR::TRAtStartup(), TR::TREvery1Rotation()}));
    EXPECT_EQ(column(2).mid(0, 3), (QStringList{"n/a", "n/a", "n/a"}));
    EXPECT_EQ(column(2)[3], QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat));
    EXPECT_FALSE(window.editReshuffle()->isEnabled());
    EXPECT_FALSE(window.ReshuffleNow1()->isEnabled());
    // Sorted by Last Date the rows never reshuffled come first.
    window.categories()->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(column(0).first(), QStringLiteral("Soul"));
    window.categories()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(column(0).last(), QStringLiteral("Soul"));
}

TEST_F(RotationSettingsTest, ChosenScheduleIsStoredForEverySelectedRow) {
    db.reshuffleMode(2, QStringLiteral("Never"));
    window.buildCatList();
    row(0)->setSelected(true);
    EXPECT_TRUE(window.editReshuffle()->isEnabled());
    EXPECT_EQ(window.editReshuffle()->currentIndex(), 2);  // "Never", never its twin
    row(2)->setSelected(true);
    row(3)->setSelected(true);
    const int fiveDays = 8;
    window.editReshuffle()->setCurrentIndex(fiveDays);
    emit window.editReshuffle()->activated(fiveDays);
    EXPECT_EQ(db.reshuffleMode(2), QStringLiteral("Every 5 Days"));
    EXPECT_EQ(db.reshuffleMode(3), QStringLiteral("Every 1 Rotation"));  // Pop not selected
    EXPECT_EQ(db.reshuffleMode(4), QStringLiteral("Every 5 Days"));
    EXPECT_EQ(db.reshuffleMode(5), QStringLiteral("Every 5 Days"));
    EXPECT_EQ(column(1)[0], TR::TREvery5Days());
    EXPECT_EQ(column(2)[0], QStringLiteral("n/a"));
}

TEST_F(RotationSettingsTest, ReshuffleNowChangesTheOrderButKeepsTheSet) {
    for (int i = 0; i < 30; ++i) db.add(QStringLiteral("Artist %1").arg(i), QStringLiteral("Pop"));
    db.reshuffleMode(3, QStringLiteral("Never"));  // Reshuffle Now goes ahead all the same
    db.shoeboxLoad(3);
    const std::vector<std::int64_t> before = db.column(3);
    ASSERT_EQ(before.size(), 31u);
    window.buildCatList();
    row(1)->setSelected(true);  // Pop
    window.ReshuffleNow1()->click();
    std::vector<std::int64_t> after = db.column(3);
    EXPECT_NE(after, before);
    std::vector<std::int64_t> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, sortedBefore);
    EXPECT_EQ(column(2)[1], QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(row(1)->isSelected());
    EXPECT_EQ(window.categories()->selectedItems().size(), 1);
    EXPECT_TRUE(db.libraryChanged());
}

TEST_F(RotationSettingsTest, TypingSelectsAndReturnCloses) {
    db.setCategories({"Pop", "R&B", "Rock"});
    window.buildCatList();
    platform::ManualTickClock clock;
    auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window.categories(), &press);
        const auto selected = window.categories()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    };
    EXPECT_EQ(type(Qt::Key_R, "r"), QStringLiteral("R&B"));
    EXPECT_EQ(type(Qt::Key_O, "o"), QStringLiteral("Rock"));
    clock.advance(61);
    EXPECT_EQ(type(Qt::Key_O, "o"), QStringLiteral("Pop"));
    clock.advance(61);
    EXPECT_EQ(type(Qt::Key_Z, "z"), QString());
    window.show();
    type(Qt::Key_Return, "\r");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RotationSettingsTest, ReconciliationBoxFollowsSetting3377) {
    struct Case {
        const char* stored;
        bool on;
    };
    for (const Case c :
         {Case{"", true}, Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"x", false}}) {
        encodedecode::resWrite(QString::fromUtf8(c.stored),
                               SettingsIds::MultiCategoryReconciliation, QFileInfo(), true);
        CategorySettings fresh(db);
        EXPECT_EQ(fresh.multicatReconciliation()->isChecked(), c.on) << c.stored;
    }
    window.multicatReconciliation()->click();
    EXPECT_EQ(
        encodedecode::resRead(SettingsIds::MultiCategoryReconciliation),
        window.multicatReconciliation()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

TEST_F(RotationSettingsTest, DialogStoresTheShownRotationAndResets) {
    for (int i = 0; i < 4; ++i) db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Soul"));
    db.reshuffleMode(5, QStringLiteral("Never"));  // built in title order
    db.shoeboxLoad(5);
    std::vector<std::int64_t> order = db.column(5);
    ASSERT_EQ(order.size(), 4u);
    whenShown(window, [&] {
        EXPECT_EQ(window.TabPanel1()->currentIndex(), 0);
        window.TabPanel1()->setCurrentIndex(1);
        RotationListModel& rotation = window.rotation();
        rotation.rotationCatShown = QStringLiteral("Soul");
        rotation.deleteAllRows();
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            rotation.addRow({}, {}, QString::number(*it));
        rotation.cuepos = 3;
        window.OKbutt()->click();
    });
    window.dialog();
    std::reverse(order.begin(), order.end());
    EXPECT_EQ(db.column(5), order);
    EXPECT_EQ(db.pointer(5), 3);
    EXPECT_EQ(window.TabPanel1()->currentIndex(), 0);
    EXPECT_TRUE(window.rotation().rotationCatShown.isEmpty());
    EXPECT_EQ(window.RotationCategory()->count(), 1);
    EXPECT_FALSE(window.ReshuffleNow()->isEnabled());
    // Hidden with no category shown: nothing is stored.
    const std::vector<std::int64_t> stored = db.column(5);
    whenShown(window, [&] { window.hide(); });
    window.dialog();
    EXPECT_EQ(db.column(5), stored);
}

}  // namespace
