/*
 * Offers the columns of a table view as check boxes and prints the ticked ones. Dialog prepares
 * the boxes, runs the window modally and afterwards stores the ticks under that table, while
 * Continue in the base class calls printList during the modal run. Box k stands for model column k
 * throughout, and that index ties ticks, headings, widths and cell texts together.
 */
#include "tools/print/PrintListBox.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/WindowEffects.h"
#include "tools/print/ListPrinting.h"
#include "tools/print/PrinterPageSurface.h"

namespace {
constexpr std::size_t kMaxColumns = 7;
// Compared with the column index, not with the number of boxes offered: if column 1 has no
// heading, only columns 0, 2, 3 and 4 start ticked.
constexpr int kDefaultTicks = 5;

QString headingOf(const QTableView& list, int column) {
    const QAbstractItemModel* model = list.model();
    return model ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                 : QString();
}

}  // namespace

// The keyboard goes through the first 26 boxes, Continue, Cancel and Page Setup, then the
// last box, the order the window was designed in.
PrintListBox::PrintListBox(QWidget* parent) : PrintFrame(parent) {
    std::vector<QWidget*> order;
    for (int i = 0; i < kBoxes - 1; ++i) order.push_back(box(i));
    for (QWidget* w : std::initializer_list<QWidget*>{continueButton(), cancelButton(),
                                                      pageSetupButton(), box(kBoxes - 1)})
        order.push_back(w);
    setKeyboardOrder(order);
}

// The window is never deleted, so its destructor cannot run at exit after the application object
// is gone.
PrintListBox& PrintListBox::instance() {
    static PrintListBox* window = new PrintListBox;
    return *window;
}

// Saves or restores the ticks of theList, which must be set beforehand, and leaves their number in
// checkCount. A table not seen before yields an empty vector and a count of 0. One stored with
// nothing ticked also counts 0, so prepare gives both the default ticks.
void PrintListBox::updateChecks(bool store) {
    int count = 0;
    if (store) {
        std::vector<bool> ticks;
        for (int k = 0; k < kBoxes; ++k) {
            ticks.push_back(box(k)->isChecked());
            count += ticks.back();
        }
        checkStore_.insert(theList, ticks);
    } else {
        const std::vector<bool> ticks = checkStore_.value(theList);
        for (std::size_t k = 0; k < ticks.size() && k < std::size_t(kBoxes); ++k) {
            box(int(k))->setChecked(ticks[k]);
            count += ticks[k];
        }
    }
    checkCount = count;
}

// The boxes are cleared before the restore because an unknown table restores nothing, and the
// ticks of the previous table would otherwise remain.
void PrintListBox::prepare(QTableView* list, bool allColumns) {
    theList = list;
    allowAllColumns = allColumns;
    printDetails()->setVisible(!allowAllColumns);
    for (int k = 0; k < kBoxes; ++k) {
        box(k)->setVisible(false);
        box(k)->setChecked(false);
    }
    updateChecks(false);
    const int columns = list && list->model() ? list->model()->columnCount() : 0;
    for (int i = 0; i < columns && i < kBoxes; ++i) {
        const QString name = headingOf(*list, i);
        // Columns without a heading of their own are not offered.
        if (name.isEmpty() || name == QString::number(i) || name == TR::TRempty()) continue;
        box(i)->setText(name);
        box(i)->setVisible(true);
        // checkCount keeps its restored value during the loop, so ticking the first default does
        // not stop the others. With allowAllColumns every offered column is ticked, whatever was
        // stored.
        if (allowAllColumns || (checkCount == 0 && i < kDefaultTicks)) box(i)->setChecked(true);
    }
}

// The ticks are stored however the window was left, so a cancelled visit is remembered too.
void PrintListBox::Dialog(QTableView* list, bool allColumns) {
    prepare(list, allColumns);
    encodedecode::fadeMe(this, false, -1);
    exec();
    updateChecks(true);
}

// Ticked columns are taken from the left: with 0 to 8 ticked and the limit in force, 0 to 6 are
// printed. Columns past the last box cannot be chosen.
std::vector<int> PrintListBox::printedColumns() const {
    std::vector<int> columns;
    const int count = theList && theList->model() ? theList->model()->columnCount() : 0;
    for (int c = 0; c < count && c < kBoxes; ++c) {
        if (!allowAllColumns && columns.size() >= kMaxColumns) break;
        if (box(c)->isChecked()) columns.push_back(c);
    }
    return columns;
}

bool PrintListBox::printList() {
    std::unique_ptr<QPrinter> printer = preparedPrinter();
    if (!askForPrinter(*printer)) return true;
    catchAll("PrintListBox.PrintList", [this, &printer] {
        // This leaves only the lambda. The function still returns false and the window closes,
        // because true is kept for a cancelled dialog.
        if (!theList || !theList->model()) return;
        LibraryToolsHost& host = Seam<LibraryToolsHost>::get();
        const QAbstractItemModel* model = theList->model();
        const std::vector<int> columns = printedColumns();
        listprint::ListBoxPrint job;
        job.title = titleOfPrint;
        job.subtitle = titleOfPrintSub;
        for (int c : columns) {
            job.headings << box(c)->text();
            // A hidden column still adds an entry, keeping widths and headings paired. Widths 100,
            // 0 and 300 put both inner edges a quarter of the way across, so the middle column has
            // no room.
            job.widths.push_back(theList->isColumnHidden(c) ? 0 : theList->columnWidth(c));
        }
        job.listFontSize = host.libraryListFontSize();
        job.betweenPages = [&host] { host.mainloop(); };
        job.rowCount = model->rowCount();
        // The columns are captured by reference, which holds because printing finishes before this
        // block ends.
        job.cells = [model, &columns](int row) {
            QStringList cells;
            for (int c : columns) cells << model->index(row, c).data(Qt::DisplayRole).toString();
            return cells;
        };
        PrinterPageSurface surface(*printer);
        if (surface.isActive()) listprint::printListBox(surface, job);
    });
    return false;
}
