#include "mainwindow/drops/DropTarget.h"

#include <algorithm>
#include <cmath>

DropTarget dropTargetAt(double y, int rowHeight, int rowSpace, int scrollPosition, int listCount,
                        int cueOffset) {
    DropTarget target;
    const int pitch = rowHeight + rowSpace;
    // A list not painted yet has no slots: everything lands in the first.
    if (pitch > 0) {
        const double n = std::trunc(rowHeight / 3.0 + y);
        target.slot = std::max(1, static_cast<int>(std::trunc(n / pitch + 1)));
    }
    target.row = target.slot == 1 ? 1 : target.slot + scrollPosition;
    target.pastEnd = listCount < target.row + cueOffset;
    return target;
}
