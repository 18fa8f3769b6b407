#include "logging/logwindow/LogListModel.h"

#include <QBrush>
#include <QMimeData>
#include <algorithm>

namespace logwindow {

namespace {

// Event rows stand out from the tracks around them.
const QColor kEventTint(0x80, 0x80, 0x80);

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

QStringList LogListModel::mimeTypes() const {
    return {QStringLiteral("application/x-kelvara-plst")};
}

// The dragged rows' indexes as text, one a line, for the playlist to resolve.
QMimeData* LogListModel::mimeData(const QModelIndexList& indexes) const {
    QStringList rows;
    for (const QModelIndex& index : indexes)
        if (index.column() == 0) rows.append(QString::number(index.row()));
    auto* data = new QMimeData;
    data->setData(mimeTypes().first(), rows.join(u'\n').toUtf8());
    return data;
}

}  // namespace logwindow
