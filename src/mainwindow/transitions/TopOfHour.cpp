#include "mainwindow/transitions/TopOfHour.h"

#include "mainwindow/transitions/PlaylistQueue.h"

namespace {
constexpr std::int64_t kMarkerRow = -3;
}

bool TopOfHour::isTopOfHour(const PlaylistQueue& queue, int row) {
    if (queue.rowRecord(row) != kMarkerRow) return false;
    // The marker's whole text; a stored line end is not part of it.
    const QString label = queue.rowMetaText(row).trimmed();
    return label.compare(QLatin1String("Top of Hour"), Qt::CaseInsensitive) == 0;
}

void TopOfHour::reach(int hour) {
    hour_ = hour;
    if (!last_) last_ = hour;
}

// The hour passed with a marker in normal play is handled; a marker met within the hour
// already handled moves the memory to the next hour.
void TopOfHour::update() { last_ = *last_ != hour_ ? hour_ : hour_ + 1; }

void TopOfHour::markerNext(const PlaylistQueue& queue) {
    if (last_ && isTopOfHour(queue, queue.cueOffset() + 1)) update();
}

bool TopOfHour::afterNext(PlaylistQueue& queue) {
    if (!last_) return false;
    if (queue.CuedRecord(2) == kMarkerRow && isTopOfHour(queue, queue.cueOffset() + 2)) update();
    if (!(*last_ < hour_)) return false;
    const int from = queue.cueOffset();
    for (int i = 0; i < kRowsSearched && from + i <= queue.rowCount(); ++i) {
        if (!isTopOfHour(queue, from + i)) continue;
        queue.setCueOffset(from + i);
        queue.draw();
        last_ = hour_;
        return i != 0;
    }
    return false;
}
