/*
 * Keeps the schedule in one vector, rows_, and tells attached views about each change through Qt's
 * model signals. Whole-list changes, including move(), go through setRows() as a model reset,
 * while insert() and remove() announce single rows and the cell edits announce just the changed
 * range. A drag leaves as the index of its topmost row. A drop comes back through
 * canDropMimeData() and dropMimeData(), which work out the landing row and pass the data to the
 * installed handler; the model does not change its own rows for a drop.
 */
#include "events/scheduler/ScheduleListModel.h"

#include <QMimeData>
#include <algorithm>

#include "controls/ZuListDrag.h"
#include "core/CatchAll.h"

namespace {

// Built once, on the first call, and shared by mimeTypes() and canDropMimeData(), so what Qt is
// told and what is tested cannot drift apart.
const QStringList& acceptedTypes() {
    static const QStringList types = {
        ZuListDrag::mimeType(QStringLiteral("catt")), ZuListDrag::mimeType(QStringLiteral("sche")),
        ZuListDrag::mimeType(QStringLiteral("play")), ZuListDrag::mimeType(QStringLiteral("song")),
        ZuListDrag::mimeType(QStringLiteral("plst")), ZuListDrag::mimeType(QStringLiteral("path")),
    };
    return types;
}

// Returns a reference into the row, so the row must outlive its use. Any column without a case of
// its own, Line included, gives the hidden track line.
const QString& cell(const ScheduleRow& row, int column) {
    switch (column) {
        case ScheduleListModel::Number:
            return row.number;
        case ScheduleListModel::Entry:
            return row.text;
        case ScheduleListModel::Rotation:
            return row.rotation;
        case ScheduleListModel::Time:
            return row.time;
        default:
            return row.line;
    }
}

}  // namespace

void ScheduleListModel::insert(int at, const ScheduleRow& row) {
    // A position outside the list is pulled to the nearest end: with 3 rows, 9 becomes 3 and
    // appends, and -1 becomes 0. remove() differs and ignores a bad index.
    at = std::clamp(at, 0, count());
    beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, row);
    endInsertRows();
}

void ScheduleListModel::remove(int at) {
    if (at < 0 || at >= count()) return;
    beginRemoveRows({}, at, at);
    rows_.erase(rows_.begin() + at);
    endRemoveRows();
}

void ScheduleListModel::clear() { setRows({}); }

void ScheduleListModel::setRows(ScheduleRows rows) {
    // A reset makes views drop their selection and current row, and it emits neither rowsInserted
    // nor rowsRemoved, so listeners to those signals don't hear of it.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

std::vector<int> ScheduleListModel::move(const std::vector<int>& rowsToMove, int before) {
    // One flag per row makes duplicate indexes harmless and lets out-of-range ones be skipped. The
    // moved rows keep their relative order whatever the order of the input.
    std::vector<char> moving(rows_.size(), 0);
    for (int r : rowsToMove)
        if (r >= 0 && r < count()) moving[static_cast<size_t>(r)] = 1;
    ScheduleRows moved, kept;
    int insertAt = 0;
    for (int i = 0; i < count(); ++i) {
        // The target is counted in kept rows, since moved rows above it leave a gap. With A B C D
        // E, rows 1 and 3 moving before 4: kept holds A C when i reaches 4, so insertAt is 2, the
        // list becomes A C B D E and the result is {2, 3}.
        if (i == before) insertAt = static_cast<int>(kept.size());
        (moving[static_cast<size_t>(i)] ? moved : kept).push_back(rows_[static_cast<size_t>(i)]);
    }
    // The loop never reaches a target at or past the end, so appending is settled here. A negative
    // target leaves insertAt at 0, the top.
    if (before >= count()) insertAt = static_cast<int>(kept.size());
    kept.insert(kept.begin() + insertAt, moved.begin(), moved.end());
    setRows(std::move(kept));
    std::vector<int> at;
    for (int i = 0; i < static_cast<int>(moved.size()); ++i) at.push_back(insertAt + i);
    return at;
}

void ScheduleListModel::editCells(const std::function<void(ScheduleRows&)>& edit) {
    // The callback works directly on rows_ and may change cells but not the number of rows: only
    // dataChanged follows, so views would keep a stale row count.
    edit(rows_);
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(count() - 1, ColumnCount - 1));
}

void ScheduleListModel::setEntry(int i, const QString& text) {
    if (i < 0 || i >= count()) return;
    rows_[static_cast<size_t>(i)].text = text;
    emit dataChanged(index(i, Entry), index(i, Entry));
}

void ScheduleListModel::setHeadings(const QStringList& headings) {
    headings_ = headings;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int ScheduleListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

int ScheduleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScheduleListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    if (role == Qt::DisplayRole) return cell(row(index.row()), index.column());
    if (role == Qt::TextAlignmentRole && (index.column() == Number || index.column() == Rotation))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ScheduleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return headings_.value(section);
}

Qt::ItemFlags ScheduleListModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the blank area and the gaps between rows. Rows themselves carry
    // no drop flag, so a drop goes between them and not onto one.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// "#" sorts by number (row 10 after row 9); the others by their text.
void ScheduleListModel::sort(int column, Qt::SortOrder order) {
    catchAll("zaRorur.schedule.CompareRows", [&] {
        emit layoutAboutToBeChanged();
        std::stable_sort(
            rows_.begin(), rows_.end(), [&](const ScheduleRow& a, const ScheduleRow& b) {
                const bool less = column == Number ? a.number.toDouble() < b.number.toDouble()
                                                   : cell(a, column).compare(
                                                         cell(b, column), Qt::CaseInsensitive) < 0;
                const bool greater =
                    column == Number
                        ? b.number.toDouble() < a.number.toDouble()
                        : cell(b, column).compare(cell(a, column), Qt::CaseInsensitive) < 0;
                // Descending swaps the operands instead of negating the result. Equal rows then
                // compare false in both directions, as std::stable_sort requires, and keep their
                // earlier order.
                return order == Qt::AscendingOrder ? less : greater;
            });
        emit layoutChanged();
    });
}

QStringList ScheduleListModel::mimeTypes() const { return acceptedTypes(); }

QMimeData* ScheduleListModel::mimeData(const QModelIndexList& indexes) const {
    // The selection can hold indexes in any order, so the lowest row is searched for. It travels
    // as decimal text: rows 7, 4 and 5 give "4".
    int first = -1;
    for (const QModelIndex& i : indexes)
        if (first < 0 || i.row() < first) first = i.row();
    if (first < 0) return nullptr;
    auto* data = new QMimeData;
    data->setData(ZuListDrag::mimeType(QStringLiteral("sche")), QByteArray::number(first));
    return data;
}

Qt::DropActions ScheduleListModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

// Rows leave only as a copy: the drop handler moves them itself.
Qt::DropActions ScheduleListModel::supportedDragActions() const { return Qt::CopyAction; }

bool ScheduleListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                        const QModelIndex&) const {
    if (!data) return false;
    for (const QString& type : acceptedTypes())
        if (data->hasFormat(type)) return true;
    return false;
}

bool ScheduleListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                     int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent) || !drop_) return false;
    // Qt gives a row of -1 when the drop is not between two rows. Then a valid parent names the
    // row to insert before, and otherwise the drop appends: row 3 gives 3, row -1 on parent row 2
    // gives 2, row -1 without a parent gives count().
    int at = row >= 0 ? row : parent.isValid() ? parent.row() : count();
    if (at < 0 || at > count()) at = count();
    drop_(*data, at);
    return true;
}
