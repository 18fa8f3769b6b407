/*
 * Paints three bars side by side, each a third of the width, and asks for their lengths at paint
 * time, so a repaint shows the values as they then stand.
 */
#include "controls/ZudBSegMeter.h"

#include <QFontDatabase>
#include <QPainter>
#include <cstdlib>

#include "core/CatchAll.h"

ZudBSegMeter::ZudBSegMeter(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZudBSegMeter::paintEvent(QPaintEvent*) {
    catchAll("ZudBSegMeter.Paint", [this] {
        QPainter g(this);
        const int third = width() / 3, mid = height() / 2;
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(6);
        g.setFont(font);
        const auto bar = [&](int left, int length, QColor colour) {
            // A negative length runs upwards from the line.
            const QRect filled = length >= 0 ? QRect(left, mid, third, length)
                                             : QRect(left, mid + length, third, -length);
            g.fillRect(filled, colour);
            g.setPen(colour);
            // With mid at 50, a length of 12 fills rows 50 to 61 and puts the label's baseline at
            // 72; -12 fills rows 38 to 49, baseline 37.
            const int baseline = length >= 0 ? mid + length + 10 : mid + length - 1;
            g.drawText(QPoint(left, baseline), QString::number(std::abs(length)));
        };
        bar(0, longBar(), QColor(0xFF, 0x00, 0x00));
        bar(third, mediumBar(), QColor(0x00, 0xFF, 0x00));
        bar(2 * third, shortBar(), QColor(0x00, 0x00, 0xFF));
        // Drawn last, so that the line stays visible over the bars that start at it.
        g.setPen(QColor(0x99, 0x99, 0x99));
        g.drawLine(0, mid, width(), mid);
    });
}
