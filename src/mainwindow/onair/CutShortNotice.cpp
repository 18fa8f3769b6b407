/*
 * Tests the position plus look-ahead against the earlier of segue point and sound end, reporting
 * only the change from false to true.
 */
#include "mainwindow/onair/CutShortNotice.h"

#include <algorithm>

namespace onair {

bool CutShortNotice::due(const SegueReading& r) {
    const double end = r.segueTime > 0 ? std::min(r.segueTime, r.duration) : r.duration;
    const bool over =
        r.statedWhenCut > 0 && r.duration > 0 && r.position + SegueTrigger::kLookAhead >= end;
    const bool tell = over && !told_;
    told_ = over;
    return tell;
}

}  // namespace onair
