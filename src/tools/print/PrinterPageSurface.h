#pragma once
// A PageSurface on a QPrinter. Each sheet is kept as a list of drawing steps until the next
// sheet begins or the job ends, so that a sheet before the requested range can be thrown
// away unprinted. Coordinates are points from the paper's top left corner (the printer is
// put in full-page mode); the printable area is the page layout's.
#include <QFont>
#include <QPainter>
#include <functional>
#include <vector>

#include "tools/print/PageSurface.h"

class QPrinter;

class PrinterPageSurface final : public PageSurface {
  public:
    explicit PrinterPageSurface(QPrinter& printer);
    // Prints the last sheet and ends the job.
    ~PrinterPageSurface() override;

    // False when the printer could not be opened (no painter).
    bool isActive() const { return painter_.isActive(); }

    int firstPage() const override;
    int lastPage() const override;
    double width() const override;
    double height() const override;
    PrintableArea area() const override;
    void newSheet() override;
    void clearSheet() override;
    void setFont(double size, bool bold) override;
    double ascent() override;
    double textWidth(const QString& text) override;
    void drawText(double x, double baseline, const QString& text, double maxWidth) override;
    void fillRect(double x, double y, double w, double h, const QColor& colour) override;
    void drawLine(double x1, double y1, double x2, double y2) override;

  private:
    void flushSheet();

    QPrinter& printer_;
    QPainter painter_;
    double scale_ = 1;  // device pixels per point
    QFont font_;
    bool sheetPrinted_ = false;
    std::vector<std::function<void(QPainter&)>> sheet_;
};
