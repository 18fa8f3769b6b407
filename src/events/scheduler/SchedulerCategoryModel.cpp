/*
 * Holds the palette's categories in entries_, replaced as a whole by setEntries() and reordered in
 * place by sort(). Dragging out and reading back are two halves of one format: mimeData() writes
 * the chosen names as UTF-8 lines and draggedNames() turns them into a list again. Drops run the
 * other way and carry no details further: once the type matches, the handler is called without
 * arguments and has to know for itself which schedule rows are meant.
 */
#include "events/scheduler/SchedulerCategoryModel.h"

#include <QMimeData>
#include <algorithm>
#include <set>

#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"

namespace {
const QString kCategoryType = QStringLiteral("catt");
const QString kScheduleType = QStringLiteral("sche");
}  // namespace

void SchedulerCategoryModel::setEntries(std::vector<ScheduleCategoryEntry> entries) {
    // The entries are shown in the order given; an earlier sort by heading is not applied again.
    // The reset also clears the selection in attached views.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

void SchedulerCategoryModel::setHeadings(const QStringList& headings) {
    headings_ = headings;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

QStringList SchedulerCategoryModel::draggedNames(const QMimeData& data) {
    const QByteArray bytes = data.data(ZuListDrag::mimeType(kCategoryType));
    QStringList names;
    // Every name ends in a line break, so the split leaves an empty last piece, which is skipped:
    // "Jazz\nRock\n" gives Jazz and Rock. Data without this type reads as empty bytes and gives an
    // empty list.
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty()) names << QString::fromUtf8(line);
    return names;
}

int SchedulerCategoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int SchedulerCategoryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SchedulerCategoryModel::data(const QModelIndex& index, int role) const {
    // The upper bound matters because entries_ is indexed below without a check of its own.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ScheduleCategoryEntry& e = entries_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
            case Name:
                return e.name;
            case Count:
                return QString::number(e.count);
            default:
                // Fixed notation with three decimals, so 215.5 reads "215.500".
                return QString::number(e.seconds, 'f', 3);
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == Count)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SchedulerCategoryModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return headings_.value(section);
}

Qt::ItemFlags SchedulerCategoryModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// The count sorts as a number (nine before ten); the name by its text.
void SchedulerCategoryModel::sort(int column, Qt::SortOrder order) {
    catchAll("zaRorur.categories.CompareRows", [&] {
        emit layoutAboutToBeChanged();
        std::stable_sort(entries_.begin(), entries_.end(),
                         [&](const ScheduleCategoryEntry& a, const ScheduleCategoryEntry& b) {
                             // One ascending comparison serves both directions. Descending calls
                             // it with the operands swapped, which keeps equal entries in their
                             // earlier order under the stable sort.
                             const auto less = [&](const ScheduleCategoryEntry& x,
                                                   const ScheduleCategoryEntry& y) {
                                 if (column == Count) return x.count < y.count;
                                 if (column == Seconds) return x.seconds < y.seconds;
                                 return x.name.compare(y.name, Qt::CaseInsensitive) < 0;
                             };
                             return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
                         });
        emit layoutChanged();
    });
}

QStringList SchedulerCategoryModel::mimeTypes() const {
    return {ZuListDrag::mimeType(kScheduleType)};
}

QMimeData* SchedulerCategoryModel::mimeData(const QModelIndexList& indexes) const {
    // A selected row can come with one index per column. The set reduces these to one entry per
    // row and puts the rows in ascending order, so the names follow the list and not the order of
    // the clicks.
    std::set<int> rows;
    for (const QModelIndex& i : indexes) rows.insert(i.row());
    if (rows.empty()) return nullptr;
    QByteArray names;
    for (int r : rows) names += entries_[static_cast<size_t>(r)].name.toUtf8() + '\n';
    auto* data = new QMimeData;
    data->setData(ZuListDrag::mimeType(kCategoryType), names);
    return data;
}

bool SchedulerCategoryModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                             const QModelIndex&) const {
    // The type alone decides; the row index inside the data is not read.
    return data && ZuListDrag::carries(*data, kScheduleType);
}

bool SchedulerCategoryModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                          int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    // The drop counts as taken even while no handler is set.
    if (drop_) drop_();
    return true;
}
