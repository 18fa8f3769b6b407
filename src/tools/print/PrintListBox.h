#pragma once
// The list-box print window: one box per headed column of the list (up to 27), the ticks
// remembered per list for the run (the first five offered columns ticked the first time, or
// again when none was left ticked), and Continue prints the first seven ticked columns (every
// ticked column for the play history grid) laid out by their on-screen widths.
#include <QHash>
#include <vector>

#include "tools/print/PrintFrame.h"

class QTableView;

class PrintListBox final : public PrintFrame {
  public:
    explicit PrintListBox(QWidget* parent = nullptr);
    static PrintListBox& instance();

    // Prepares the boxes for the list, runs the window modally and remembers the ticks.
    // With allColumns every offered column is ticked and printed (the play history grid).
    void Dialog(QTableView* list, bool allColumns);
    // Puts the boxes in place for the list without showing the window.
    void prepare(QTableView* list, bool allColumns);
    // False: the ticks remembered for theList back to the boxes; true: keep the boxes' ticks.
    void updateChecks(bool store);

    QTableView* theList = nullptr;
    bool allowAllColumns = false;
    int checkCount = 0;

    // The ticked columns in column order, at most seven unless allowAllColumns.
    std::vector<int> printedColumns() const;

    bool printList() override;

  private:
    QHash<const QTableView*, std::vector<bool>> checkStore_;
};
