// The category pop-up and the pad list's refill: the pads are the library records that carry
// the chosen category.
#include <QComboBox>
#include <vector>

#include "controls/ZuFloatingScrollBar.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "media/pads/PadListBox.h"
#include "media/pads/SoundEffects.h"
#include "media/pads/SoundEffectsHost.h"

// The default item, an empty spacer row and the library's categories. The chosen category is
// chosen again by its name, wherever categories added or removed meanwhile put it; the spacer,
// and a category that is gone, give way to the default item. The pop-up shows its rows' text
// as it is ("&" marks no key here), so a row is the category's name itself, "R&B" as "R&B",
// and is searched as it reads.
void SoundEffects::RebuildCatList() {
    catchAll("SoundEffects.RebuildCatList", [this] {
        const int chosen = category_->currentIndex();
        const QString name = chosen >= kFirstCategoryRow ? category_->itemText(chosen) : QString();
        {
            const QSignalBlocker quiet(category_);
            category_->clear();
            category_->addItem(TR::TRSoundEffects());
            category_->addItem(QString());
            for (std::int64_t n = 2; n <= library_.catListCount(); ++n)
                category_->addItem(library_.catList(n));
            category_->setCurrentIndex(-1);
        }
        category_->setCurrentIndex(chosen < 0 ? -1 : categoryRow(name));
    });
}

int SoundEffects::categoryRow(const QString& name) const {
    if (name.isEmpty()) return 0;
    int alike = 0;
    for (int row = kFirstCategoryRow; row < category_->count(); ++row) {
        const QString text = category_->itemText(row);
        if (text == name) return row;
        if (alike == 0 && text.compare(name, Qt::CaseInsensitive) == 0) alike = row;
    }
    return alike;
}

// The default item stands for the category named by its own text, in the program's language.
QString SoundEffects::padCategory() const {
    const int chosen = category_->currentIndex();
    return chosen < 0 ? QString() : category_->itemText(chosen);
}

void SoundEffects::Category_Change() {
    list_->DeleteAllRows();
    listRecords.clear();
    if (category_->currentIndex() >= 0) {
        std::vector<Index> results;
        const Index n =
            library_.searchEngineCat(padCategory(), QString(), true, results, true, true);
        for (Index i = 1; i <= n && i < static_cast<Index>(results.size()); ++i)
            addPadRow(results[static_cast<std::size_t>(i)]);
        if (list_->RowCount() > 0) writeKeyColumn(true);
    }
    sortList();
    rebuildListRecords();
    list_->setFocus(Qt::OtherFocusReason);
    list_->FloatScrollRefresh();
    if (list_->FloatScroll) list_->FloatScroll->ShowMe();
}

void SoundEffects::addPadRow(Index record) {
    list_->AddRow({library_.title(record, 0), QString(), QString::number(record)});
    listRecords.insert(record, list_->RowCount() - 1);
}

// The Key column from the hot-key dictionary: with several keys of one record, the first
// (a refill) or the last (after a drop) in the dictionary's order stays.
void SoundEffects::writeKeyColumn(bool firstKeyWins) {
    QHash<Index, QString> keyOf;
    for (const auto& [key, record] : host_.hotkeys()) {
        if (!firstKeyWins || !keyOf.contains(record)) keyOf.insert(record, key);
    }
    for (int r = 0; r < list_->RowCount(); ++r) {
        const auto found = keyOf.constFind(rowRecord(r));
        if (found != keyOf.constEnd()) list_->setCell(r, 1, *found);
    }
}

// After the editors' saves: the pop-up rebuilt and the same category chosen again by its
// text (the last row that matches), else the default item.
void SoundEffects::RefreshList() {
    catchAll("SoundEffects.RefreshList", [this] {
        const QString before =
            category_->currentIndex() >= 0 ? category_->currentText() : QString();
        RebuildCatList();
        int match = -1;
        for (int i = 0; i < category_->count(); ++i)
            if (category_->itemText(i).compare(before, Qt::CaseInsensitive) == 0) match = i;
        category_->setCurrentIndex(-1);
        category_->setCurrentIndex(match >= 0 ? match : 0);
    });
}
