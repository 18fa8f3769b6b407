#pragma once
// The rows of the log list for a QTableView: a vector of log rows (a year of logs is some
// 100,000 rows), display texts made only for the rows the view paints, sorting by the
// moment for the Date and Time columns, and one row's track dragged out as a library track.
#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <vector>

#include "logging/logwindow/LogRow.h"

namespace logwindow {

class LogListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit LogListModel(QObject* parent = nullptr);

    // The library record a row stands for (0: none, an event row or a track no longer in the
    // library); a dragged row carries it.
    std::function<std::int64_t(int row)> recordOf;

    void setRows(std::vector<LogRow> rows);
    const std::vector<LogRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

  private:
    std::vector<LogRow> rows_;
    QStringList headings_;
};

}  // namespace logwindow
