#pragma once
// The scheduler's category palette as a list: name, track count, and the hidden total length
// in seconds. Selected categories are dragged out as "catt", one name a line in row order;
// schedule rows ("sche") dropped here are handed to the page, which removes them.
#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "library/schedule/ScheduleCategories.h"

class SchedulerCategoryModel final : public QAbstractTableModel {
  public:
    enum Column { Name, Count, Seconds, ColumnCount };

    explicit SchedulerCategoryModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    const std::vector<ScheduleCategoryEntry>& entries() const { return entries_; }
    void setEntries(std::vector<ScheduleCategoryEntry> entries);
    void setHeadings(const QStringList& headings);
    void setScheduleDropHandler(std::function<void()> handler) { drop_ = std::move(handler); }
    // The names a "catt" drag carries.
    static QStringList draggedNames(const QMimeData& data);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override {
        return Qt::CopyAction | Qt::MoveAction;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

  private:
    std::vector<ScheduleCategoryEntry> entries_;
    QStringList headings_;
    std::function<void()> drop_;
};
