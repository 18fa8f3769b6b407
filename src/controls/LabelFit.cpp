/*
 * Compares the width of the text on one line with the label's box and resizes from a fixed top
 * left corner, with wrapping as the last resort.
 */
#include "controls/LabelFit.h"

#include <QLabel>
#include <algorithm>

namespace labelfit {

void widenWithin(QLabel& label, int rightEdge) {
    const QRect box = label.geometry();
    const int frame = box.width() - label.contentsRect().width();
    const int needed = label.fontMetrics().horizontalAdvance(label.text()) + frame;
    if (needed <= box.width()) return;
    // With left 10, width 80 and rightEdge 60, room stays 80, so the box never narrows.
    const int room = std::max(box.width(), rightEdge - box.left());
    if (needed <= room) {
        label.resize(needed, box.height());
        return;
    }
    label.setWordWrap(true);
    label.resize(room, std::max(box.height(), label.heightForWidth(room)));
}

}  // namespace labelfit
