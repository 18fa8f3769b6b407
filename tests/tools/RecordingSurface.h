#pragma once
// A page surface that records what a list printer draws: texts with their place, size and
// width limit, grey bands, lines, and the sheets (a cleared sheet's drawing is dropped, as a
// printer never prints it).
#include <QString>
#include <vector>

#include "tools/print/PageSurface.h"

struct DrawnText {
    double x, y;
    QString text;
    double size;
    bool bold;
    double maxWidth;
};

struct Sheet {
    std::vector<DrawnText> texts;
    std::vector<QRectF> bands;
    std::vector<QLineF> lines;
};

class RecordingSurface final : public PageSurface {
  public:
    RecordingSurface(PrintableArea a, int first = 1, int last = INT_MAX)
        : area_(a), first_(first), last_(last) {
        sheets.emplace_back();
    }
    int firstPage() const override { return first_; }
    int lastPage() const override { return last_; }
    double width() const override { return 612; }
    double height() const override { return 792; }
    PrintableArea area() const override { return area_; }
    void newSheet() override { sheets.emplace_back(); }
    void clearSheet() override {
        sheets.back() = Sheet{};
        ++cleared;
    }
    void setFont(double size, bool bold) override {
        size_ = size;
        bold_ = bold;
    }
    // Every character half the text size wide; the ascent is three quarters of it.
    double ascent() override { return size_ * 0.75; }
    double textWidth(const QString& text) override { return text.size() * size_ / 2; }
    void drawText(double x, double y, const QString& text, double maxWidth) override {
        if (maxWidth >= 0 && maxWidth <= 0) return;
        sheets.back().texts.push_back({x, y, text, size_, bold_, maxWidth});
    }
    void fillRect(double x, double y, double w, double h, const QColor&) override {
        sheets.back().bands.push_back(QRectF(x, y, w, h));
    }
    void drawLine(double x1, double y1, double x2, double y2) override {
        sheets.back().lines.push_back(QLineF(x1, y1, x2, y2));
    }

    // The texts of a sheet at one size and weight, in drawing order.
    std::vector<DrawnText> texts(std::size_t sheet, double size, bool bold) const {
        std::vector<DrawnText> out;
        for (const DrawnText& t : sheets.at(sheet).texts)
            if (t.size == size && t.bold == bold) out.push_back(t);
        return out;
    }

    std::vector<Sheet> sheets;
    int cleared = 0;

  private:
    PrintableArea area_;
    int first_, last_;
    double size_ = 0;
    bool bold_ = false;
};
