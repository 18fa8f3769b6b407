#pragma once
// The drawing surface a printed list goes onto, in points: the sheet's own size, the
// printable area the page setup reports, the page range the operator asked for, and the few
// drawing operations the list printers use. PrinterPageSurface puts it on a QPrinter; tests
// record the calls.
#include <QColor>
#include <QString>
#include <climits>

struct PrintableArea {
    int left = 0, top = 0, width = 0, height = 0;
};

class PageSurface {
  public:
    virtual ~PageSurface() = default;
    // The requested range, pages counted from 1; the whole list is 1 to INT_MAX.
    virtual int firstPage() const = 0;
    virtual int lastPage() const = 0;
    // The sheet's own size.
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual PrintableArea area() const = 0;
    // Starts a new printed sheet.
    virtual void newSheet() = 0;
    // Throws away what was drawn on the current sheet (pages before the range).
    virtual void clearSheet() = 0;
    // The system font at a size in points, bold or not; black.
    virtual void setFont(double size, bool bold) = 0;
    virtual double ascent() = 0;
    virtual double textWidth(const QString& text) = 0;
    // Draws text at a baseline; with maxWidth >= 0 a wider text is cut and ends with an
    // ellipsis, and a maxWidth of 0 or less draws nothing.
    virtual void drawText(double x, double baseline, const QString& text, double maxWidth) = 0;
    void drawText(double x, double baseline, const QString& text) {
        drawText(x, baseline, text, -1);
    }
    virtual void fillRect(double x, double y, double w, double h, const QColor& colour) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
};
