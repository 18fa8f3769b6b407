/*
 * Lets the user pick track fields in boxes and prints the current list with them as columns. The
 * box number is also the field number in trackcells, so one index picks the box, its caption, the
 * column heading and the cell text. printList gathers the ticked fields, fills a job with the row
 * range and a cell callback, and hands it to listprint with a printer surface. theList has to be
 * set before printing; without it, or without library data, the job is skipped.
 */
#include "tools/print/PrintOptions.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>

#include "controls/ZuListModel.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/Seam.h"
#include "tools/LibraryToolsHost.h"
#include "tools/print/ListPrinting.h"
#include "tools/print/PrinterPageSurface.h"
#include "tools/print/TrackCells.h"

namespace {
constexpr std::size_t kMaxColumns = 7;
}

PrintOptions::PrintOptions(QWidget* parent) : PrintFrame(parent) {
    for (int i = 0; i < kBoxes; ++i) box(i)->setText(trackcells::caption(i));
    box(0)->setChecked(true);
    // The Title box is ticked and then disabled, so field 0 is the first column of a print.
    box(0)->setEnabled(false);
    box(0)->setToolTip(TR::TR_Title_isARequiredField_());
    box(1)->setChecked(true);
    box(2)->setChecked(true);
    // The keyboard goes through the fields in their order, then Continue, Page Setup, Cancel.
    std::vector<QWidget*> order;
    for (int i = 0; i < kBoxes; ++i) order.push_back(box(i));
    for (QWidget* w :
         std::initializer_list<QWidget*>{continueButton(), pageSetupButton(), cancelButton()})
        order.push_back(w);
    setKeyboardOrder(order);
}

PrintOptions& PrintOptions::instance() {
    static PrintOptions* window = new PrintOptions;
    return *window;
}

std::vector<int> PrintOptions::printedFields() const {
    std::vector<int> fields;
    // Counting stops at seven: with boxes 0 to 8 ticked the result is 0 to 6, and fields 7 and 8
    // are left out.
    for (int i = 0; i < kBoxes && fields.size() < kMaxColumns; ++i)
        if (box(i)->isChecked()) fields.push_back(i);
    return fields;
}

bool PrintOptions::printList() {
    std::unique_ptr<QPrinter> printer = preparedPrinter();
    // True is returned when the printer question is declined; past this point the result is false,
    // even when there was nothing to print.
    if (!askForPrinter(*printer)) return true;
    catchAll("PrintOptions.PrintList", [this, &printer] {
        if (!theList || !zuDbMod::hasZuData()) return;
        const zuDb& db = zuDbMod::zuData();
        LibraryToolsHost& host = Seam<LibraryToolsHost>::get();
        const std::vector<int> fields = printedFields();
        listprint::TrackListPrint job;
        job.title = titleOfPrint;
        job.subtitle = titleOfPrintSub;
        for (int f : fields) job.headings << trackcells::caption(f);
        job.listFontSize = host.libraryListFontSize();
        job.betweenPages = [&host] { host.mainloop(); };
        // A playlist starts after its cue offset: with cueOffset 4 the first printed row is 5.
        // Other lists start at row 1.
        job.firstRow = theList->isPlaylist ? theList->cueOffset + 1 : 1;
        job.lastRow = theList->listCount;
        ZuListModel* list = theList;
        job.cells = [&db, list, &fields, this](int row) {
            return trackcells::rowCells(db, list->recordAt(row), fields, locale);
        };
        // The surface must end before the printer does, as its destructor sends the last sheet.
        PrinterPageSurface surface(*printer);
        if (surface.isActive()) listprint::printTrackList(surface, job);
    });
    return false;
}
