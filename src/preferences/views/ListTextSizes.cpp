#include "preferences/views/ListTextSizes.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "controls/InterfaceFont.h"
#include "preferences/views/ListsLook.h"

namespace prefs {

ListTextSizes listTextSizesFor(int size, double measuredTextHeight) {
    ListTextSizes s;
    s.size = size;
    s.fullRowHeight = static_cast<int>(measuredTextHeight + 4);
    s.compactSize = size < 11 ? size : size <= 14 ? 11 : size - 4;
    // Whole-number arithmetic: 20 x 0.45 must round up to 9, not to 10.
    s.compactRowHeight = s.compactSize + (s.compactSize * 45 + 99) / 100;
    s.categoryOffset = s.compactRowHeight * 95 / 100;
    return s;
}

double measuredTextHeight(const QString& fontface, int size) {
    // Measured on a picture of its own, not on a control that may not be shown.
    QImage picture(1, 1, QImage::Format_ARGB32);
    QPainter painter(&picture);
    painter.setFont(interfacefont::sized(listFont(fontface), size, interfacefont::Unit::Points));
    return painter.fontMetrics().height();
}

}  // namespace prefs
