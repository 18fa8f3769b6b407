#pragma once
// The paged layout of a printed list: the title band of page 1, the column headings at the
// top of every page, one line per row with every other row on grey, and "- Page n -" at the
// foot of each page, honouring the requested page range (pages before it are drawn and
// thrown away, the job ends after its last page). Two forms: a track list, whose columns
// share the width equally, and a list box, whose columns keep their on-screen proportions.
// Text is the library list's text size less 5, rows 6 points apart beyond that.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "tools/print/PageSurface.h"

namespace listprint {

// What both forms share.
struct PrintedList {
    QString title;     // left in the 60-point band of page 1
    QString subtitle;  // right in the band
    QStringList headings;
    int listFontSize = 0;  // the library list's text size
    // Runs once between two pages, so that playback goes on during long prints.
    std::function<void()> betweenPages;
};

// Rows first..last (counted as the list counts them); cells(row) gives the row's texts, one
// for each heading, or a single text for a row that holds no track. At most seven columns
// of equal width (100 / n percent each).
struct TrackListPrint : PrintedList {
    int firstRow = 1;
    int lastRow = 0;
    std::function<QStringList(int row)> cells;
};
void printTrackList(PageSurface& surface, const TrackListPrint& list);

// Rows 0..rowCount - 1; the columns laid out in proportion to their on-screen widths (equal
// when every width is 0). A column of width 0 gets no room and draws nothing.
struct ListBoxPrint : PrintedList {
    std::vector<double> widths;
    int rowCount = 0;
    std::function<QStringList(int row)> cells;
};
void printListBox(PageSurface& surface, const ListBoxPrint& list);

// The column left edges of a track list of n columns (n + 1 edges, the last the right end).
std::vector<int> equalColumns(const PrintableArea& area, int n);
// The column left edges for on-screen widths (one more than the widths, the last at the
// printable width).
std::vector<int> proportionalColumns(const PrintableArea& area, const std::vector<double>& widths);

}  // namespace listprint
