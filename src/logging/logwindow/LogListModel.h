#pragma once
// The rows of the log list for a QTableView: a vector of log rows (a year of logs is some
// 100,000 rows), display texts made only for the rows the view paints, sorting by the
// moment for the Date and Time columns with rows without a date last, each row's text colour
// (remembered once found), and one row's track dragged out as a library track.
#include <QAbstractTableModel>
#include <QFont>
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/SkinColor.h"
#include "logging/logwindow/LogRow.h"

namespace logwindow {

class LogListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit LogListModel(QObject* parent = nullptr);

    // The library record a row stands for (0: none, an event row or a track no longer in the
    // library); a dragged row carries it.
    std::function<std::int64_t(int row)> recordOf;
    // The font a column's heading is drawn in (none: the header's own).
    std::function<QFont(int section)> headingFontOf;
    // A record's label colour (0: none, or black).
    std::function<SkinColor::Color(std::int64_t record)> labelColourOf;

    void setRows(std::vector<LogRow> rows);
    const std::vector<LogRow>& rows() const { return rows_; }
    bool isEvent(int row) const;

    // The colour a row's text is drawn in: the list's back colour for the selection of the
    // focused list; otherwise the colour remembered for the row, or the track's label colour,
    // red for an event row, the list font colour for the rest, then remembered.
    SkinColor::Color textColour(int row, bool focusedSelection) const;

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
