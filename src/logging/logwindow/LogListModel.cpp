#include "logging/logwindow/LogListModel.h"

#include <QBrush>
#include <QMimeData>
#include <algorithm>
#include <set>

#include "controls/ZuListDrag.h"
#include "logging/logwindow/LogRowColours.h"

namespace logwindow {

namespace {

// A row goes out as a track of a filtered list.
const QString kDragType = QStringLiteral("plst");

bool dateEmpty(const LogRow& row) { return row.cellBytes(ColDate).isEmpty(); }

// Two rows that both have a date, in ascending order: by the moment for the Date and Time
// columns when both have one, else by the cells' texts.
int compareDated(const LogRow& a, const LogRow& b, int column) {
    if ((column == ColDate || column == ColTime) && a.dated && b.dated)
        return a.when < b.when ? -1 : (a.when > b.when ? 1 : 0);
    return QString::localeAwareCompare(a.cell(column), b.cell(column));
}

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
    return {};
}

bool LogListModel::isEvent(int row) const {
    return row >= 0 && row < rowCount() && rows_[static_cast<std::size_t>(row)].isEvent();
}

SkinColor::Color LogListModel::textColour(int row, bool focusedSelection) const {
    if (focusedSelection) return SkinColor::ListBackColor();
    if (row < 0 || row >= rowCount()) return SkinColor::ListFontColor();
    const LogRow& r = rows_[static_cast<std::size_t>(row)];
    if (r.textColourMemo != 0) return r.textColourMemo;
    SkinColor::Color colour = SkinColor::ListFontColor();
    if (!r.cellBytes(ColTitle).isEmpty() && recordOf && labelColourOf) {
        const std::int64_t record = recordOf(row);
        if (record > 0) {
            const SkinColor::Color label = labelColourOf(record);
            if (label != 0) colour = label;
        }
    }
    if (r.isEvent()) colour = kEventTextColour;
    r.textColourMemo = colour;
    return colour;
}

QVariant LogListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headings_.size())
        return headings_[section];
    if (orientation == Qt::Horizontal && role == Qt::FontRole && headingFontOf)
        return headingFontOf(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void LogListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0) return;
    emit layoutAboutToBeChanged();
    // Rows without a date stay at the bottom in both directions.
    const auto less = [&](const LogRow& a, const LogRow& b) {
        if (dateEmpty(a) || dateEmpty(b)) return !dateEmpty(a) && dateEmpty(b);
        const int c = compareDated(a, b, column);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    std::stable_sort(rows_.begin(), rows_.end(), less);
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
