#pragma once
// The fixed sample categories that the category windows show instead of the library's while
// Shift, Control and Option are held as their lists fill (for pictures of the windows).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace categories {

// The 47 sample names, in their order.
const QStringList& sampleCategoryNames();

// True while Shift, Control and Option are all held down.
bool sampleKeysHeld();

// One sample row of the reshuffle list.
struct SampleScheduleRow {
    QString name;
    QString schedule;  // shown as stored
    QDate lastDate;    // null: "n/a"
};

// The 47 rows with their made-up last dates before `today`; `draw(low, high)` is a uniform
// whole number in low..high.
std::vector<SampleScheduleRow> sampleScheduleRows(
    const QDate& today, const std::function<std::int64_t(std::int64_t, std::int64_t)>& draw);

}  // namespace categories
