#pragma once
// The field list of the report options window: one row per log column and ten free-text
// rows, with the "#" order, a tick and a name in the Field Name column, and a fixed width or
// separator code. Rows are reordered by dragging (the "#" column is renumbered after a drop);
// a free-text row's cells open for typing on a second mouse-down within half a second or
// when it is ticked, a log-column row keeps its heading and takes a width only. Typed texts are
// cleaned so the stored Custom layout always reads back. Main thread.
#include <QList>
#include <QTreeWidget>

#include "controls/ZuListboxBasic.h"
#include "logging/reports/ReportLayout.h"
#include "logging/reports/ReportOptions.h"

namespace reports {

class ReportFieldList final : public ZuListboxBasicOf<QTreeWidget> {
    Q_OBJECT
  public:
    enum Column : int { NumberColumn = 0, NameColumn, WidthColumn };

    explicit ReportFieldList(QWidget* parent = nullptr);

    // The default list: every log column ticked with "(tab)", then "Custom 1" to "Custom 10"
    // unticked with "0"; the rows then sort by tag.
    void ResetColumnsToUse();
    // True after the default list; false once a preset or the Custom restore numbered it.
    bool sortDefault = true;

    QList<LayoutRow> rows() const;
    void setRows(const QList<LayoutRow>& rows);
    // The rows as the report writer takes them, in list order.
    QList<ReportField> fields() const;
    // Sorts by the "#" numbers (by tag while sortDefault holds).
    void sortRows();
    // "#" of every row from the top becomes 1, 2, 3...
    void renumber();
    bool isFreeTextRow(const QTreeWidgetItem* item) const;
    bool editing() const { return state() == QAbstractItemView::EditingState; }

  signals:
    // A tick, an edit, a drop or a rebuild changed the rows.
    void rowsChanged();

  protected:
    void dropEvent(QDropEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // "Field Name" takes 65% of the width, "Width" 25% and "#" the rest.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void addRow(const LayoutRow& row);
    void cellChanged(QTreeWidgetItem* item, int column);
    // A mouse-down on the cell, made at `clickTicks` (clickticks of its press).
    void cellClicked(const QModelIndex& index, double clickTicks);
    bool filling_ = false;
    double lastPress_ = 0;  // when the list's last mouse-down was made (clickticks)
};

}  // namespace reports
