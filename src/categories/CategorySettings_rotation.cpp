// "Rotation Order": one category's rotation as the library keeps it, the cue row in green,
// Set Cue, reordering by dragging or by a heading, Reshuffle Now and type-to-find. The library's
// rotation list (RotationListModel) is what is stored; the rows on screen show it, and every edit
// goes into it at once, so a refill from playback never meets a stale order.
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "categories/CategorySettings.h"
#include "categories/RotationOrderList.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "platform/TickClock.h"

namespace {

int selectedRow(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> items = list.selectedItems();
    return items.isEmpty() ? -1 : list.indexOfTopLevelItem(items.first());
}

}  // namespace

void CategorySettings::showRotation() {
    rotationShownDraws_ = rotation_.redrawCount;
    const QSignalBlocker quiet(rotationTrackList_);
    rotationTrackList_->clear();
    for (int r = 0; r < rotation_.rowCount(); ++r) {
        auto* item =
            new QTreeWidgetItem({rotation_.cell(r, 0), rotation_.cell(r, 1), rotation_.cell(r, 2)});
        // Rows move between rows, never into one another.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
        rotationTrackList_->addTopLevelItem(item);
    }
    rotationTrackList_->setCuepos(rotation_.cuepos);
    if (QTreeWidgetItem* top = rotationTrackList_->topLevelItem(rotation_.scrollTop))
        rotationTrackList_->scrollToItem(top, QAbstractItemView::PositionAtTop);
    rotationSkipTo_->setEnabled(false);
}

void CategorySettings::takeShownOrder() {
    rotation_.deleteAllRows();
    for (int r = 0; r < rotationTrackList_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = rotationTrackList_->topLevelItem(r);
        rotation_.addRow(item->text(0), item->text(1), item->text(2));
    }
    rotationShownDraws_ = rotation_.redrawCount;
}

void CategorySettings::storeShownRotation() {
    if (rotation_.rotationCatShown.isEmpty()) return;
    db_.shoeBoxRotationUpdate(rotation_.rotationCatShown, rotation_.cuepos);
}

// Before the menu opens: the categories as they are now, the shown one still chosen.
void CategorySettings::RotationCategory_MouseDown() {
    storeShownRotation();
    const QSignalBlocker quiet(rotationCategory_);
    rotationCategory_->clear();
    for (std::int64_t c = 2; c <= db_.catListCount(); ++c)
        rotationCategory_->addItem(db_.catList(c));
    rotationCategory_->setPlaceholderText(TR::TRSelectCategory());
    rotationCategory_->setCurrentIndex(
        rotation_.rotationCatShown.isEmpty()
            ? -1
            : rotationCategory_->findText(rotation_.rotationCatShown, Qt::MatchFixedString));
}

// A category chosen, by the mouse or the keyboard.
void CategorySettings::RotationCategory_Change(int row) {
    if (row < 0 || rotationCategory_->itemText(row) == TR::TRSelectCategory()) return;
    storeShownRotation();
    const QString name = rotationCategory_->itemText(row);
    rotation_.rotationCatShown = name;
    db_.shoeboxRotationList(name);
    clearRotationSort();
    showRotation();
    reshuffleNow_->setEnabled(rotation_.rowCount() > 0);
}

void CategorySettings::RotationTrackList_Change() {
    const int row = selectedRow(*rotationTrackList_);
    rotationSkipTo_->setEnabled(row >= 0 && rotation_.cuepos != row + 1);
}

void CategorySettings::RotationSkipTo_Action() {
    const int row = selectedRow(*rotationTrackList_);
    if (row < 0) return;
    rotation_.cuepos = row + 1;
    rotationTrackList_->setCuepos(rotation_.cuepos);
    rotationSkipTo_->setEnabled(false);
    storeShownRotation();
}

// Stored once the rows have landed: the cue stays a place, whatever row now stands there.
void CategorySettings::RotationTrackList_Reordered() {
    clearRotationSort();
    takeShownOrder();
    storeShownRotation();
    RotationTrackList_Change();
}

// The rows sorted by title or artist, each click the other way round; the order on screen
// is then the category's rotation, the cue staying at its place.
void CategorySettings::RotationTrackList_HeaderPressed(int column) {
    if (column < 0 || column > 1) return;
    const Qt::SortOrder order = rotationSortOrder_[column];
    rotationTrackList_->sortItems(column, order);
    clearRotationSort();
    rotationTrackList_->header()->setSortIndicator(column, order);
    rotationTrackList_->header()->setSortIndicatorShown(true);
    rotationSortOrder_[column] =
        order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    takeShownOrder();
    storeShownRotation();
    RotationTrackList_Change();
}

// A new order or another category: the next sort by a heading starts ascending again.
void CategorySettings::clearRotationSort() {
    rotationTrackList_->header()->setSortIndicatorShown(false);
    rotationSortOrder_[0] = rotationSortOrder_[1] = Qt::AscendingOrder;
}

void CategorySettings::ReshuffleNow_Action() {
    if (rotation_.rotationCatShown.isEmpty()) return;
    db_.shoeboxResuffleCategoryNow(rotation_.rotationCatShown, true);
    if (rotation_.redrawCount != rotationShownDraws_) showRotation();
}

bool CategorySettings::RotationTrackList_KeyDown(int key, const QString& text,
                                                 Qt::KeyboardModifiers modifiers) {
    if (closesWindow(key, text, modifiers)) return true;
    if (typeAhead(text).isEmpty()) return false;
    rotationTrackList_->clearSelection();
    for (int r = 0; r < rotationTrackList_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = rotationTrackList_->topLevelItem(r);
        if (!(item->text(0) + u' ' + item->text(1)).contains(jumpmatch, Qt::CaseInsensitive))
            continue;
        item->setSelected(true);
        rotationTrackList_->scrollToItem(item);
        break;
    }
    return true;
}
