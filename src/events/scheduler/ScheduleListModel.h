#pragma once
// The schedule's rows as the list shows them: five columns ("#", Category/Track, Rotation,
// Time, and the hidden track line). Rows are dragged out as "sche" (the first dragged row's
// index); drops of every type the schedule takes are handed to the page with the row they
// land on.
#include <QAbstractTableModel>
#include <functional>

#include "library/schedule/ScheduleRow.h"

class ScheduleListModel final : public QAbstractTableModel {
  public:
    enum Column { Number, Entry, Rotation, Time, Line, ColumnCount };
    // A drop at the insertion row (the row count appends).
    using DropHandler = std::function<void(const QMimeData& data, int row)>;

    explicit ScheduleListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    const ScheduleRows& rows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }
    const ScheduleRow& row(int i) const { return rows_.at(static_cast<size_t>(i)); }
    void insert(int at, const ScheduleRow& row);
    void remove(int at);
    void clear();
    // Replaces every row (an opened file).
    void setRows(ScheduleRows rows);
    // Moves the rows (sorted indexes) to stand before `before`; the moved rows' new indexes.
    std::vector<int> move(const std::vector<int>& rowsToMove, int before);
    // Rewrites every row's derived cells (numbers, times, rotations) through `edit`.
    void editCells(const std::function<void(ScheduleRows&)>& edit);
    // Renames category rows (a renamed category) without other changes.
    void setEntry(int i, const QString& text);
    void setDropHandler(DropHandler handler) { drop_ = std::move(handler); }
    void setHeadings(const QStringList& headings);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  private:
    ScheduleRows rows_;
    QStringList headings_;
    DropHandler drop_;
};
