/*
 * Records drawing calls as steps in printer pixels and replays them on the painter when a sheet is
 * finished. Callers work in points; scale_ converts positions on the way in and text measurements
 * on the way out. newSheet and the destructor send the pending sheet, while clearSheet drops it.
 * The printer is held by reference and must outlive the surface.
 */
#include "tools/print/PrinterPageSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinter>

PrinterPageSurface::PrinterPageSurface(QPrinter& printer) : printer_(printer) {
    printer_.setFullPage(true);
    // At 600 dots per inch the scale is 600 / 72, about 8.33, so 72 points become 600 pixels.
    scale_ = printer_.resolution() / 72.0;
    font_ = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    painter_.begin(&printer_);
}

PrinterPageSurface::~PrinterPageSurface() {
    // Without an active painter there is nothing to replay on, so the kept steps are simply
    // dropped.
    if (!painter_.isActive()) return;
    flushSheet();
    painter_.end();
}

int PrinterPageSurface::firstPage() const {
    // A page number of 0 means no range was set, so printing runs from page 1 with no upper limit.
    return printer_.fromPage() > 0 ? printer_.fromPage() : 1;
}

int PrinterPageSurface::lastPage() const {
    return printer_.toPage() > 0 ? printer_.toPage() : INT_MAX;
}

double PrinterPageSurface::width() const { return printer_.pageLayout().fullRectPoints().width(); }

double PrinterPageSurface::height() const {
    return printer_.pageLayout().fullRectPoints().height();
}

PrintableArea PrinterPageSurface::area() const {
    // The paper less the margins: in full-page mode the layout's own paint rectangle is the
    // whole sheet.
    const QPageLayout layout = printer_.pageLayout();
    // An A4 sheet of 595 x 842 points with 36 point margins gives an area at 36, 36 of 523 x 770.
    const QRect paint = layout.fullRectPoints().marginsRemoved(layout.marginsPoints());
    return {paint.left(), paint.top(), paint.width(), paint.height()};
}

void PrinterPageSurface::flushSheet() {
    // The printer already stands on its first page after begin, so a new page is asked for from
    // the second sheet on: three sheets make two calls.
    if (sheetPrinted_) printer_.newPage();
    for (const auto& step : sheet_) step(painter_);
    sheet_.clear();
    sheetPrinted_ = true;
}

void PrinterPageSurface::newSheet() { flushSheet(); }

// sheetPrinted_ stays as it was, so a dropped sheet leaves no blank page. Drawing goes on with the
// same sheet; newSheet straight after this would send an empty one.
void PrinterPageSurface::clearSheet() { sheet_.clear(); }

void PrinterPageSurface::setFont(double size, bool bold) {
    font_.setPointSizeF(size);
    font_.setBold(bold);
}

double PrinterPageSurface::ascent() { return QFontMetricsF(font_, &printer_).ascent() / scale_; }

double PrinterPageSurface::textWidth(const QString& text) {
    return QFontMetricsF(font_, &printer_).horizontalAdvance(text) / scale_;
}

void PrinterPageSurface::drawText(double x, double baseline, const QString& text, double maxWidth) {
    QString shown = text;
    // A negative maxWidth means no limit, zero draws nothing, and a positive one shortens the text
    // with an ellipsis at the right.
    if (maxWidth >= 0) {
        if (maxWidth <= 0) return;
        shown = QFontMetricsF(font_, &printer_).elidedText(text, Qt::ElideRight, maxWidth * scale_);
    }
    const QPointF at(x * scale_, baseline * scale_);
    // The font is copied into the step because setFont may change font_ before the sheet is
    // replayed.
    sheet_.push_back([font = font_, at, shown](QPainter& p) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(at, shown);
    });
}

void PrinterPageSurface::fillRect(double x, double y, double w, double h, const QColor& colour) {
    const QRectF r(x * scale_, y * scale_, w * scale_, h * scale_);
    sheet_.push_back([r, colour](QPainter& p) { p.fillRect(r, colour); });
}

void PrinterPageSurface::drawLine(double x1, double y1, double x2, double y2) {
    const QLineF line(x1 * scale_, y1 * scale_, x2 * scale_, y2 * scale_);
    sheet_.push_back([line](QPainter& p) {
        p.setPen(Qt::black);
        p.drawLine(line);
    });
}
