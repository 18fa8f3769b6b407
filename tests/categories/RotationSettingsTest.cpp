// The rotation settings window offscreen: the reshuffle schedules list, choosing schedules,
// Reshuffle Now, sorting by Last Date, the reconciliation box, and what `dialog` stores.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "CategoryTestLibrary.h"
#include "categories/CategorySettings.h"
#include "categories/RotationOrderList.h"
#include "core/SettingsIds.h"
#include "core/TR.h"
#include "platform/TickClock.h"

namespace {

// Drives the settings window through its own widgets and then reads the results back from the
// library and the settings store. The base class fills the library before `window` is built, so
// the window starts with Jazz, Pop, Rock and Soul as categories 2 to 5. A row in name order
// therefore stands for category row + 2. Tests that change schedules or categories directly in
// `db` call `buildCatList` afterwards to bring the rows up to date.
class RotationSettingsTest : public CategoriesTestBase, public ::testing::Test {
  protected:
    RotationSettingsTest() {
        // This can only be set here: the base's `fields` exists before the window whose list it
        // has to answer.
        fields.rotation = &window.rotation();
        // The typing state outlives the window: each test starts afresh.
        CategorySettings::jumpmatch.clear();
        CategorySettings::jumpmatchClear = 0;
    }
    // Rows count in the order shown, so after a sort the same number can name another category.
    QTreeWidgetItem* row(int r) { return window.categories()->topLevelItem(r); }
    QStringList column(int c) {
        QStringList cells;
        for (int r = 0; r < window.categories()->topLevelItemCount(); ++r)
            cells.append(row(r)->text(c));
        return cells;
    }
    CategorySettings window{db};
};

// Only Soul has both a repeating schedule and a stamp, so only its row can show a date. The stored
// word is matched to a schedule and shown in its translated form; a word that matches none leaves
// the cell empty.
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
    // The expected text is made with the same locale as the machine running the test, and the time
    // of day in the stamp is dropped.
    EXPECT_EQ(column(2)[3], QLocale().toString(QDate(2026, 3, 4), QLocale::ShortFormat));
    // Nothing is selected after a rebuild, so there is no category for either control to act on.
    EXPECT_FALSE(window.editReshuffle()->isEnabled());
    EXPECT_FALSE(window.ReshuffleNow1()->isEnabled());
    // Sorted by Last Date the rows never reshuffled come first.
    window.categories()->sortByColumn(2, Qt::DescendingOrder);
    // Compared as plain text, a date starting with a digit would come before "n/a". Soul first
    // when descending and last when ascending shows that the rows are ordered by date instead.
    EXPECT_EQ(column(0).first(), QStringLiteral("Soul"));
    window.categories()->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(column(0).last(), QStringLiteral("Soul"));
}

TEST_F(RotationSettingsTest, ChosenScheduleIsStoredForEverySelectedRow) {
    db.reshuffleMode(2, QStringLiteral("Never"));
    window.buildCatList();
    row(0)->setSelected(true);
    EXPECT_TRUE(window.editReshuffle()->isEnabled());
    // The pop-up takes on the schedule of the selected row, here the "Never" stored for Jazz
    // above.
    EXPECT_EQ(window.editReshuffle()->currentIndex(), 2);  // "Never", never its twin
    row(2)->setSelected(true);
    row(3)->setSelected(true);
    // Place of "Every 5 Days" in the schedules pop-up; it must change if entries are added before
    // it.
    const int fiveDays = 8;
    window.editReshuffle()->setCurrentIndex(fiveDays);
    // `setCurrentIndex` alone does not emit `activated`, which Qt keeps for a choice made by the
    // user, so the test emits it.
    emit window.editReshuffle()->activated(fiveDays);
    EXPECT_EQ(db.reshuffleMode(2), QStringLiteral("Every 5 Days"));
    EXPECT_EQ(db.reshuffleMode(3), QStringLiteral("Every 1 Rotation"));  // Pop not selected
    EXPECT_EQ(db.reshuffleMode(4), QStringLiteral("Every 5 Days"));
    EXPECT_EQ(db.reshuffleMode(5), QStringLiteral("Every 5 Days"));
    EXPECT_EQ(column(1)[0], TR::TREvery5Days());
    // Choosing a schedule is not a reshuffle: Jazz gets its new schedule but still has no last
    // date.
    EXPECT_EQ(column(2)[0], QStringLiteral("n/a"));
}

TEST_F(RotationSettingsTest, ReshuffleNowChangesTheOrderButKeepsTheSet) {
    // With Dee from the base this makes 31 tracks. So long a rotation is very unlikely to come
    // back from a reshuffle in its old order by chance.
    for (int i = 0; i < 30; ++i) db.add(QStringLiteral("Artist %1").arg(i), QStringLiteral("Pop"));
    db.reshuffleMode(3, QStringLiteral("Never"));  // Reshuffle Now goes ahead all the same
    db.shoeboxLoad(3);
    const std::vector<std::int64_t> before = db.column(3);
    ASSERT_EQ(before.size(), 31u);
    window.buildCatList();
    row(1)->setSelected(true);  // Pop
    window.ReshuffleNow1()->click();
    std::vector<std::int64_t> after = db.column(3);
    // The order has to be compared before the sorts below, which throw it away to compare only
    // which tracks are there.
    EXPECT_NE(after, before);
    std::vector<std::int64_t> sortedBefore = before;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, sortedBefore);
    EXPECT_EQ(column(2)[1], QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The selection must survive the reshuffle, with no other row picked up along the way.
    EXPECT_TRUE(row(1)->isSelected());
    EXPECT_EQ(window.categories()->selectedItems().size(), 1);
    EXPECT_TRUE(db.libraryChanged());
}

// The rows stand for their categories by name: a schedule chosen after the library's list was
// sorted with a new category in it goes to the category the row names, and Reshuffle Now of a
// list sorted by Last Date selects the same category again in the rebuilt list.
TEST_F(RotationSettingsTest, RowsKeepTheirCategoriesByName) {
    // The rows are built before Blues exists and are deliberately not rebuilt after the sort. Row
    // 0 still says Jazz, while category 2 is now Blues and Jazz has moved to 3.
    window.buildCatList();
    db.addCategory(QStringLiteral("Blues"));
    db.sortCatList();
    const std::int64_t blues = db.shoeboxGetCategoryRecord(QStringLiteral("Blues"));
    const std::int64_t jazz = db.shoeboxGetCategoryRecord(QStringLiteral("Jazz"));
    // The test depends on this: only if Blues took Jazz's old number would a lookup by row number
    // store the schedule in the wrong category.
    ASSERT_EQ(blues, 2);
    // Read before the choice, so the check below holds whatever schedule a new category starts
    // with.
    const QString bluesSchedule = db.reshuffleMode(blues);
    row(0)->setSelected(true);  // Jazz
    const int fiveDays = 8;
    window.editReshuffle()->setCurrentIndex(fiveDays);
    emit window.editReshuffle()->activated(fiveDays);
    EXPECT_EQ(db.reshuffleMode(jazz).toStdString(), "Every 5 Days");
    EXPECT_EQ(db.reshuffleMode(blues).toStdString(), bluesSchedule.toStdString());

    db.reshuffleStamp(db.shoeboxGetCategoryRecord(QStringLiteral("Soul")),
                      QStringLiteral("2026-03-04 10:00:00"));
    window.buildCatList();
    // Soul has the only date and comes to row 0. In the rebuilt list in name order row 0 would be
    // Blues, so a selection restored by row number would land on the wrong category.
    window.categories()->sortByColumn(2, Qt::DescendingOrder);
    ASSERT_EQ(row(0)->text(0), QStringLiteral("Soul"));
    row(0)->setSelected(true);
    window.ReshuffleNow1()->click();
    const QList<QTreeWidgetItem*> selected = window.categories()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->text(0).toStdString(), "Soul");
}

TEST_F(RotationSettingsTest, TypingSelectsAndReturnCloses) {
    db.setCategories({"Pop", "R&B", "Rock"});
    window.buildCatList();
    // The time between two keys decides whether they belong to one word, so the test moves the
    // clock by hand instead of waiting.
    platform::ManualTickClock clock;
    // Sends the key straight to the list, which needs neither focus nor a visible window, and
    // answers the name then selected, or an empty string when there is none.
    auto type = [&](Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window.categories(), &press);
        const auto selected = window.categories()->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    };
    EXPECT_EQ(type(Qt::Key_R, "r"), QStringLiteral("R&B"));
    // No time has passed, so the "o" joins the "r": "ro" passes over R&B and finds Rock.
    EXPECT_EQ(type(Qt::Key_O, "o"), QStringLiteral("Rock"));
    clock.advance(61);
    // After 61 ticks the typed text starts over. A lone "o" gives Pop, not the Rock that "ro"
    // gave, although no name begins with it.
    EXPECT_EQ(type(Qt::Key_O, "o"), QStringLiteral("Pop"));
    clock.advance(61);
    // A letter that finds nothing also clears the earlier selection.
    EXPECT_EQ(type(Qt::Key_Z, "z"), QString());
    // Shown first, because a window that was never visible would pass the last check without
    // Return doing anything.
    window.show();
    type(Qt::Key_Return, "\r");
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RotationSettingsTest, ReconciliationBoxFollowsSetting3377) {
    struct Case {
        const char* stored;
        bool on;
    };
    // Only an empty setting and "1" turn the box on; any other text, even another number, counts
    // as off.
    for (const Case c :
         {Case{"", true}, Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"x", false}}) {
        encodedecode::resWrite(QString::fromUtf8(c.stored),
                               SettingsIds::MultiCategoryReconciliation, QFileInfo(), true);
        // A new window for each case, built after the write, because the box has to take its state
        // from the setting as stored at that moment.
        CategorySettings fresh(db);
        EXPECT_EQ(fresh.multicatReconciliation()->isChecked(), c.on) << c.stored;
        // The rotations read the setting as the box shows it.
        EXPECT_EQ(db.multicatReconciliation(), c.on) << c.stored;
    }
    // Compares the stored text with the box as it stands after the click, so the check holds
    // whichever state the box started in.
    window.multicatReconciliation()->click();
    EXPECT_EQ(
        encodedecode::resRead(SettingsIds::MultiCategoryReconciliation),
        window.multicatReconciliation()->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

TEST_F(RotationSettingsTest, DialogStoresTheShownRotationAndResets) {
    // No track of the base is in Soul, so its rotation holds just these four.
    for (int i = 0; i < 4; ++i) db.add(QStringLiteral("A%1").arg(i), QStringLiteral("Soul"));
    db.reshuffleMode(5, QStringLiteral("Never"));  // built in title order
    db.shoeboxLoad(5);
    std::vector<std::int64_t> order = db.column(5);
    ASSERT_EQ(order.size(), 4u);
    // Has to be queued before `dialog`, which does not return until the window is hidden; the
    // steps then run inside its modal loop.
    whenShown(window, [&] {
        EXPECT_EQ(window.TabPanel1()->currentIndex(), 0);
        // Leaves the first tab on purpose, so that finding it in front again afterwards shows a
        // real reset.
        window.TabPanel1()->setCurrentIndex(1);
        RotationListModel& rotation = window.rotation();
        // The name tells `dialog` which category the rows belong to, and the third cell of a row
        // carries the record number. With tracks a, b, c, d the rows are filled as d, c, b, a, and
        // that order should be stored with the cue at 3.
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
    // From here on the window must be back in its starting state, so that the next opening does
    // not show or store Soul's rows.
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

// A category chosen from the pop-up with the keyboard alone, before any mouse press on it, is
// shown like one chosen with the mouse.
TEST_F(RotationSettingsTest, ACategoryChosenByTheKeyboardIsShown) {
    db.add(QStringLiteral("Kim"), QStringLiteral("Jazz"));
    db.shoeboxLoad(2);
    window.show();
    QComboBox* popup = window.RotationCategory();
    // Brings the tab holding the pop-up to the front, since a widget on a hidden page cannot take
    // the keyboard focus.
    for (int t = 0; t < window.TabPanel1()->count(); ++t)
        if (window.TabPanel1()->widget(t)->isAncestorOf(popup))
            window.TabPanel1()->setCurrentIndex(t);
    popup->setFocus();
    // One step down from the starting row reaches Jazz, the first category.
    QTest::keyClick(popup, Qt::Key_Down);
    EXPECT_EQ(window.rotation().rotationCatShown, QStringLiteral("Jazz"));
    EXPECT_EQ(window.RotationTrackList()->topLevelItemCount(), window.rotation().rowCount());
    // Without this the comparison above would also pass with both lists empty.
    EXPECT_GT(window.RotationTrackList()->topLevelItemCount(), 0);
    window.hide();
}

// The Rotation Order tab with Soul's rotation of six tracks (built in title order).
class RotationOrderTest : public RotationSettingsTest {
  protected:
    // The order of steps matters: "Never" is set before the load so that the rotation is built in
    // title order, which puts `tracks[i]` at place i + 1, and the cue is set before the category
    // is shown so that the list picks it up.
    RotationOrderTest() {
        for (int i = 0; i < 6; ++i)
            tracks.push_back(db.add(QStringLiteral("Artist %1").arg(i), QStringLiteral("Soul")));
        db.reshuffleMode(5, QStringLiteral("Never"));
        db.shoeboxLoad(5);
        db.shoebox(1, 5, 3);  // cue at place 3
        choose(QStringLiteral("Soul"));
    }
    // Chooses as the mouse does: the press comes before the lookup, so `findText` searches the
    // rows as the press leaves them. `activated` is emitted by hand for the same reason as with
    // the schedules.
    void choose(const QString& name) {
        QComboBox* popup = window.RotationCategory();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &press);
        const int row = popup->findText(name);
        popup->setCurrentIndex(row);
        emit popup->activated(row);
    }
    QStringList shownRecords() {
        QStringList records;
        for (int r = 0; r < list()->topLevelItemCount(); ++r)
            records.append(list()->topLevelItem(r)->text(2));
        return records;
    }
    RotationOrderList* list() { return window.RotationTrackList(); }
    std::vector<std::int64_t> tracks;
};

TEST_F(RotationOrderTest, ShowsTheRotationWithItsCue) {
    EXPECT_EQ(window.rotation().rotationCatShown, QStringLiteral("Soul"));
    ASSERT_EQ(list()->topLevelItemCount(), 6);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), db.title(tracks[0], 0));
    // Places count from 1 and rows from 0, so cue 3 is row 2, and skipping to row 4 below stores
    // 5.
    EXPECT_EQ(list()->cuepos(), 3);
    EXPECT_TRUE(window.ReshuffleNow()->isEnabled());
    EXPECT_FALSE(window.RotationSkipTo()->isEnabled());
    EXPECT_FALSE(list()->isSortingEnabled());    // a sorted view would be stored as the order
    list()->topLevelItem(2)->setSelected(true);  // the cue row
    EXPECT_FALSE(window.RotationSkipTo()->isEnabled());
    // Selecting a row through its item may add to the selection, so the cue row is released first.
    list()->clearSelection();
    list()->topLevelItem(4)->setSelected(true);
    ASSERT_TRUE(window.RotationSkipTo()->isEnabled());
    window.RotationSkipTo()->click();
    EXPECT_EQ(db.pointer(5), 5);
    EXPECT_EQ(list()->cuepos(), 5);
    // The selected row has itself become the cue, which leaves nothing to skip to.
    EXPECT_FALSE(window.RotationSkipTo()->isEnabled());
}

TEST_F(RotationOrderTest, ReorderIsStoredOnceTheRowsHaveLanded) {
    // Imitates a drag of the first row to the end. Taking the item out hands it to the caller and
    // adding it gives it back to the list; `reordered` is called only once all six rows are in
    // place again.
    QTreeWidgetItem* moved = list()->takeTopLevelItem(0);
    list()->addTopLevelItem(moved);
    list()->reordered();
    std::vector<std::int64_t> expected(tracks.begin() + 1, tracks.end());
    expected.push_back(tracks[0]);
    EXPECT_EQ(db.column(5), expected);
    // Place 3 held `tracks[2]` before the move and holds `tracks[3]` after it.
    EXPECT_EQ(db.pointer(5), 3);  // the cue is a place, not a track
    EXPECT_TRUE(db.libraryChanged());
    // A refill by the library (a draw while the window is open) shows the stored order.
    db.shoeboxRotationList(QStringLiteral("Soul"));
    QStringList stored;
    for (std::int64_t r : expected) stored.append(QString::number(r));
    // The track moved to the end is still in the last row, so the refill read the new order and
    // not the old one.
    EXPECT_EQ(window.rotation().cell(5, 2), stored.last());
}

TEST_F(RotationOrderTest, ReshuffleNowKeepsTheSetAndFindTypesAcrossTitleAndArtist) {
    window.ReshuffleNow()->click();
    QStringList shown = shownRecords();
    QStringList before;
    for (std::int64_t r : tracks) before.append(QString::number(r));
    // Only the set is compared, because a shuffle of six tracks may by chance return the order it
    // started from.
    EXPECT_EQ(shown.size(), 6);
    shown.sort();
    before.sort();
    EXPECT_EQ(shown, before);
    platform::ManualTickClock clock;
    QKeyEvent a(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QCoreApplication::sendEvent(list(), &a);
    ASSERT_EQ(list()->selectedItems().size(), 1);
    // The row's place is unknown after the reshuffle, so the match is checked by its artist text.
    EXPECT_EQ(list()->selectedItems().first()->text(1), QStringLiteral("Artist 4"));
}

}  // namespace
