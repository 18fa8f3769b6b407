#pragma once
// The schedule's derived cells: row numbers, each row's time (a track's length, a category's
// average track length), the total length, and each category row's rotation time: how long
// it takes to play every track of the category once when the schedule repeats at its total
// length and draws the category as often as it is listed. A category missing from the
// library's list shows "❌". Times are shown locale-free ("." before the decimal).
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

#include "library/schedule/ScheduleRow.h"

struct ScheduleCategoryTotal {
    qint64 count = 0;
    double seconds = 0;
};

// Category name (case-folded) to its track count and total length.
using ScheduleCategoryTable = QHash<QString, ScheduleCategoryTotal>;

struct ScheduleTotal {
    double seconds = 0;
    bool foundTrack = false;  // a track row named a library track: the total shows seconds
};

namespace ScheduleTimes {

// The playing length of the library track an entry text ("title / artist") names.
using TrackLength = std::function<std::optional<double>(const QString& entryText)>;
// One tick of the playback loop, run now and then so that playback goes on.
using Tick = std::function<void()>;

// Rewrites the numbers, times and rotations of the rows; cells with nothing to compute keep
// their text. The total of the lengths found. `days` is the shown word for days.
ScheduleTotal refresh(ScheduleRows& rows, const ScheduleCategoryTable& categories,
                      const TrackLength& trackLength, const QString& days, const Tick& tick = {});

// "1:02:03" with seconds once a track was found, else "2:06" rounded to minutes; from 24
// hours on "2.1 " + `days`.
QString totalText(const ScheduleTotal& total, const QString& days);
// A rotation of whole minutes: "2:30", or "8.3 " + `days` from 24 hours on.
QString rotationText(qint64 minutes, const QString& days);
// A row's time: whole minutes (at least two digits), ":", seconds ("03:45", "62:05").
QString rowTimeText(double seconds);

}  // namespace ScheduleTimes
