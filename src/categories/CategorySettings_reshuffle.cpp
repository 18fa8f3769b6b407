// "Reshuffle Times": every category with its reshuffle schedule and last reshuffle date, a
// schedule for the selected categories, Reshuffle Now; and the reconciliation check box.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "categories/CategorySettings.h"
#include "categories/CategoryTicks.h"
#include "categories/ReshuffleSchedules.h"
#include "categories/SampleCategories.h"
#include "core/CatchAll.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "platform/TickClock.h"
#include "platform/TimeSource.h"

namespace {

constexpr int kDateRole = Qt::UserRole + 1;

// A row of the list, 16 high: its tag (the category's number) in column 0, its last date
// behind the Last Date cell, which sorts by date ("n/a" first).
class ReshuffleRow final : public QTreeWidgetItem {
  public:
    ReshuffleRow(const QString& name, const QString& schedule, const QDate& last, bool ofTheLibrary)
        : QTreeWidgetItem({name, schedule, categories::lastDateCell(last)}) {
        setData(0, Qt::UserRole, ofTheLibrary);
        setData(2, kDateRole, last);
        setSizeHint(0, QSize(0, 16));
    }
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column != 2) return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
        const QDate a = data(2, kDateRole).toDate();
        const QDate b = other.data(2, kDateRole).toDate();
        return (a.isValid() ? a.toJulianDay() : 0) < (b.isValid() ? b.toJulianDay() : 0);
    }
};

// A row of the library's categories (the sample rows are none).
bool isCategoryRow(const QTreeWidgetItem* row) { return row->data(0, Qt::UserRole).toBool(); }

}  // namespace

void CategorySettings::buildCatList() {
    catchAll("CategorySettings.buildCatList", [&] {
        categories_->clear();
        categories_->sortByColumn(0, Qt::AscendingOrder);
        db_.sortCatList();
        if (categories::sampleKeysHeld()) {
            addSampleRows();
            return;
        }
        for (std::int64_t i = 2; i <= db_.catListCount(); ++i) {
            const QDate last = categories::lastReshuffle(db_.reshuffleStamp(i)).date();
            categories_->addTopLevelItem(new ReshuffleRow(
                db_.catList(i), categories::shownSchedule(db_.reshuffleMode(i)), last, true));
        }
        categories_->scrollToTop();
    });
    categories_Change();
}

void CategorySettings::addSampleRows() {
    auto draw = [](std::int64_t low, std::int64_t high) {
        return encodedecode::radman().InRange(low, high);
    };
    for (const categories::SampleScheduleRow& row :
         categories::sampleScheduleRows(platform::currentDate(), draw))
        categories_->addTopLevelItem(new ReshuffleRow(row.name, row.schedule, row.lastDate, false));
}

void CategorySettings::categories_Change() {
    const QList<QTreeWidgetItem*> selected = categories_->selectedItems();
    const bool any = !selected.isEmpty();
    editReshuffle_->setEnabled(any);
    editReshuffleLable_->setEnabled(any);
    reshuffleNow1_->setEnabled(any);
    if (!any) {
        editReshuffle_->setCurrentIndex(-1);
        return;
    }
    if (selected.size() != 1) return;
    // Rows 0 to 2 come first: "Never" shows as row 2, never as a later twin.
    const int row = categories::popupRowForShown(selected.first()->text(1));
    if (row >= 0) editReshuffle_->setCurrentIndex(row);
}

void CategorySettings::editReshuffle_Change(int row) {
    if (categories::popupSeparator(row) || row < 0) return;
    for (int r = 0; r < categories_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = categories_->topLevelItem(r);
        if (!item->isSelected()) continue;
        item->setText(1, categories::popupShown(row));
        // The category by its name: the list's entries may have been sorted or changed since
        // the rows were built.
        const std::int64_t entry =
            isCategoryRow(item) ? db_.shoeboxGetCategoryRecord(item->text(0)) : 0;
        if (entry >= 2) db_.reshuffleMode(entry, categories::popupStored(row));
    }
    db_.libraryChanged(true);
}

void CategorySettings::ReshuffleNow1_Action() {
    QString firstSelected;
    for (int r = 0; r < categories_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = categories_->topLevelItem(r);
        if (!item->isSelected()) continue;
        if (firstSelected.isNull()) firstSelected = item->text(0);
        db_.shoeboxResuffleCategoryNow(item->text(0), true);
    }
    // The rebuilt list is in name order again; the scroll stays, and the first category that
    // was selected is selected again, wherever the new order puts it.
    const int scroll = categories_->verticalScrollBar()->value();
    buildCatList();
    categories_->verticalScrollBar()->setValue(scroll);
    const QList<QTreeWidgetItem*> again =
        firstSelected.isNull() ? QList<QTreeWidgetItem*>()
                               : categories_->findItems(firstSelected, Qt::MatchFixedString, 0);
    if (!again.isEmpty()) again.first()->setSelected(true);
}

bool CategorySettings::closesWindow(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    const bool commandPeriod = text == u"." && modifiers.testFlag(Qt::ControlModifier);
    if (!commandPeriod && key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    hide();
    return true;
}

QString CategorySettings::typeAhead(const QString& text) {
    const int code = text.isEmpty() ? 0 : text.at(0).unicode();
    if (code <= 31) return {};
    const std::int64_t now = platform::ticks();
    if (jumpmatchClear < now) jumpmatch.clear();
    jumpmatchClear = now + 60;
    jumpmatch += text;
    return jumpmatch;
}

bool CategorySettings::categories_KeyDown(int key, const QString& text,
                                          Qt::KeyboardModifiers modifiers) {
    if (closesWindow(key, text, modifiers)) return true;
    if (typeAhead(text).isEmpty()) return false;
    QStringList names;
    for (int r = 0; r < categories_->topLevelItemCount(); ++r)
        names.append(categories_->topLevelItem(r)->text(0));
    categories_->clearSelection();
    const int row = categories::firstAtOrAfter(names, 0, jumpmatch);
    if (QTreeWidgetItem* item = categories_->topLevelItem(row)) {
        categories_->setCurrentItem(item);
        item->setSelected(true);
        categories_->scrollToItem(item);
    }
    return true;
}

// Setting 3377: never written counts as on; any value but 1 is off.
void CategorySettings::multicatReconciliation_Open() {
    QString stored = encodedecode::resRead(SettingsIds::MultiCategoryReconciliation);
    if (stored.isEmpty()) stored = QStringLiteral("1");
    multicat_->setChecked(stored.trimmed().toDouble() == 1.0);
}

void CategorySettings::multicatReconciliation_Action() {
    encodedecode::resWrite(multicat_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                           SettingsIds::MultiCategoryReconciliation, QFileInfo(), true);
}
