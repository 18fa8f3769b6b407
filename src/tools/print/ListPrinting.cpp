#include "tools/print/ListPrinting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace listprint {
namespace {

constexpr double kTitleBand = 60;
constexpr double kBottomReserve = 20;
constexpr double kColumnGap = 5;
constexpr int kMaxEqualColumns = 7;
const QColor kShade(0xE1, 0xE1, 0xE1);

double textSize(const PrintedList& list) { return list.listFontSize - 5; }
double pitch(const PrintedList& list) { return textSize(list) + 6; }

// The band's texts sit with their ascent centred in its 60 points; the sub-heading ends
// 10 points before the printable width, counted from the sheet's edge like the heading line's
// end and the last column's, so that all three stay inside the printable area.
void drawTitleBand(PageSurface& s, const PrintedList& list) {
    const PrintableArea a = s.area();
    s.setFont(18, true);
    s.drawText(a.left + 10, a.top + kTitleBand - (kTitleBand - s.ascent()) / 2, list.title);
    s.setFont(14, false);
    s.drawText(a.width - s.textWidth(list.subtitle) - 10,
               a.top + kTitleBand - (kTitleBand - s.ascent()) / 2, list.subtitle);
}

void drawFooter(PageSurface& s, const PrintedList& list, int page) {
    s.setFont(8, false);
    const QString text = QStringLiteral("- Page %1 -").arg(page);
    s.drawText(s.width() / 2 - s.textWidth(text) / 2, s.height() - pitch(list) / 2, text);
}

// The room of column c: up to 5 points before the next column, none for a column without
// width (never the unlimited width a negative limit would mean).
double room(const std::vector<int>& x, std::size_t c) {
    return std::max(0.0, double(x[c + 1] - x[c]) - kColumnGap);
}

// A list box's headings are cut to their columns; a track list's are drawn whole.
enum class Headings { Condensed, Whole };

void drawHeadings(PageSurface& s, const PrintedList& list, const std::vector<int>& x, double y,
                  Headings form) {
    const PrintableArea a = s.area();
    s.setFont(textSize(list), true);
    for (qsizetype c = 0; c < list.headings.size(); ++c)
        s.drawText(x[std::size_t(c)], y, list.headings[c],
                   form == Headings::Whole ? -1 : room(x, std::size_t(c)));
    s.drawLine(a.left, y + 5, a.width, y + 5);
}

void drawCells(PageSurface& s, const PrintedList& list, const std::vector<int>& x, double y,
               const QStringList& cells) {
    s.setFont(textSize(list), false);
    const qsizetype n = std::min<qsizetype>(cells.size(), qsizetype(x.size()) - 1);
    for (qsizetype c = 0; c < n; ++c)
        s.drawText(x[std::size_t(c)], y, cells[c], room(x, std::size_t(c)));
}

// Pages and the range: ends the page in hand and says whether the next one is printed.
class PageFlow {
  public:
    PageFlow(PageSurface& s, const PrintedList& list) : s_(s), list_(list) {}
    int page() const { return page_; }
    bool headed() const { return headedPage_ >= page_; }
    void markHeaded() { headedPage_ = page_; }
    // False when the next page lies past the range: the print ends here.
    bool nextPage() {
        drawFooter(s_, list_, page_);
        ++page_;
        if (list_.betweenPages) list_.betweenPages();
        if (page_ > s_.lastPage()) return false;
        if (page_ > s_.firstPage())
            s_.newSheet();
        else
            s_.clearSheet();
        return true;
    }
    void finish() { drawFooter(s_, list_, page_); }

  private:
    PageSurface& s_;
    const PrintedList& list_;
    int page_ = 1;
    int headedPage_ = 0;
};

}  // namespace

std::vector<int> equalColumns(const PrintableArea& a, int n) {
    n = std::clamp(n, 1, kMaxEqualColumns);
    const int percent = 100 / n;
    std::vector<int> x;
    for (int i = 0; i <= n; ++i) x.push_back(a.left + (a.width * (percent * i)) / 100);
    return x;
}

std::vector<int> proportionalColumns(const PrintableArea& a, const std::vector<double>& widths) {
    std::vector<int> x{a.left};
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    double sum = 0;
    for (std::size_t k = 1; k < widths.size(); ++k) {
        sum += widths[k - 1];
        // All widths 0: equal shares rather than a division by zero.
        const double share = total > 0 ? sum / total : double(k) / double(widths.size());
        x.push_back(static_cast<int>(std::trunc(a.left + share * a.width)));
    }
    // The last column ends at the printable width; one that would start too near it for any
    // text ends at the area's right edge instead, so that it is not left out of the print.
    const int end = a.width - x.back() > kColumnGap ? a.width : a.left + a.width;
    x.push_back(std::max(end, x.back()));
    return x;
}

void printTrackList(PageSurface& s, const TrackListPrint& list) {
    const PrintableArea a = s.area();
    const double p = pitch(list);
    const double bottom = a.height;  // counted from the sheet's top, like the right edge
    TrackListPrint shown = list;
    shown.headings = list.headings.mid(0, kMaxEqualColumns);
    const std::vector<int> x = equalColumns(a, int(shown.headings.size()));
    drawTitleBand(s, shown);
    PageFlow flow(s, shown);
    double y = 0;
    for (int r = list.firstRow; r <= list.lastRow; ++r) {
        const QStringList cells = list.cells ? list.cells(r) : QStringList();
        if (y > bottom - kBottomReserve - p && !flow.nextPage()) return;
        if (!flow.headed()) {
            y = (r == list.firstRow ? a.top + kTitleBand + p : a.top + p);
            drawHeadings(s, shown, x, y, Headings::Whole);
            y += 5;
            flow.markHeaded();
        }
        if (r % 2 == 0) s.fillRect(a.left, y + 4, a.width, p, kShade);
        y += p;
        drawCells(s, shown, x, y, cells.mid(0, kMaxEqualColumns));
    }
    flow.finish();
}

void printListBox(PageSurface& s, const ListBoxPrint& list) {
    const PrintableArea a = s.area();
    const double p = pitch(list);
    const double bottom = a.height;  // counted from the sheet's top, like the right edge
    const std::vector<int> x = proportionalColumns(a, list.widths);
    const bool anyColumn = !list.headings.isEmpty();
    drawTitleBand(s, list);
    PageFlow flow(s, list);
    double y = 0;
    for (int r = 0; r < list.rowCount; ++r) {
        y += p;
        if (y > bottom - p - kBottomReserve && !flow.nextPage()) return;
        if (!flow.headed()) {
            const double h = a.top + p + (r == 0 ? kTitleBand : 0);
            drawHeadings(s, list, x, h, Headings::Condensed);
            flow.markHeaded();
            y = h + p + 5;
        }
        // The band lies below this row's baseline, behind the next row's text.
        if (r % 2 == 0 && anyColumn) s.fillRect(a.left, y + 4, a.width, p, kShade);
        if (anyColumn) drawCells(s, list, x, y, list.cells ? list.cells(r) : QStringList());
    }
    flow.finish();
}

}  // namespace listprint
