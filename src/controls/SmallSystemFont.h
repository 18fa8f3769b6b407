#pragma once
// The desktop's small system font, as the dialogs' smaller labels and options use it: the
// application font at 11/13 of its size (the small control font beside the standard one),
// never below 6 points.
#include <QApplication>
#include <QFont>
#include <algorithm>

namespace systemfonts {

inline QFont small() {
    QFont font = QApplication::font();
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 11.0 / 13.0));
    return font;
}

}  // namespace systemfonts
