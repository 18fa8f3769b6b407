#include "logging/logwindow/LogListModel.h"

#include <QBrush>
#include <QMimeData>
#include <algorithm>
#include <set>

#include "controls/ZuListDrag.h"

namespace logwindow {

namespace {

// Event rows stand out from the tracks around them.
const QColor kEventTint(0x80, 0x80, 0x80);

// A row goes out as a track of a filtered list.
const QString kDragType = QStringLiteral("plst");

}  // namespace

LogListModel::LogListModel(QObject* parent)
    : QAbstractTableModel(parent), headings_(columnHeadings()) {}

void LogListModel::setRows(std::vector<LogRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int LogListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LogListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kLogColumns;
}

QVariant LogListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const LogRow& row = rows_[index.row()];
    if (role == Qt::DisplayRole) return displayCell(row, index.column());
    if (role == Qt::ForegroundRole && row.isEvent()) return QBrush(kEventTint);
    return {};
}

QVariant LogListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headings_.size())
        return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void LogListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0) return;
    emit layoutAboutToBeChanged();
    const bool byMoment = column == ColDate || column == ColTime;
    const auto less = [&](const LogRow& a, const LogRow& b) {
        if (byMoment) return a.when < b.when;
        return QString::localeAwareCompare(a.cell(column), b.cell(column)) < 0;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows_.begin(), rows_.end(), less);
    else
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const LogRow& a, const LogRow& b) { return less(b, a); });
    emit layoutChanged();
}

Qt::ItemFlags LogListModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList LogListModel::mimeTypes() const { return {ZuListDrag::mimeType(kDragType)}; }

// One row's library record, as the track lists' drops read it; no drag starts for a row
// without one, or for several rows.
QMimeData* LogListModel::mimeData(const QModelIndexList& indexes) const {
    std::set<int> rows;
    for (const QModelIndex& index : indexes) rows.insert(index.row());
    if (rows.size() != 1 || !recordOf) return nullptr;
    const std::int64_t record = recordOf(*rows.begin());
    return record > 0 ? ZuListDrag::rowData(kDragType, record).release() : nullptr;
}

}  // namespace logwindow
