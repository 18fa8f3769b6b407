#pragma once
// The scheduler's category palette: every category of the library's list (entry 1 is not a
// user category and never shows) with the number of tracks that carry it and their total
// playing length. A track in several categories counts in each. Counting reads every track
// once, with the totals in a hash by case-folded name.
//
// The palette is rebuilt only when it was never built or the library has unsaved changes;
// every fifth rebuild saves such changes first (the library's own safe save).
#include <QString>
#include <vector>

#include "library/schedule/ScheduleTimes.h"

class zuDbData;

struct ScheduleCategoryEntry {
    QString name;
    qint64 count = 0;
    double seconds = 0;
};

namespace ScheduleCategories {

std::vector<ScheduleCategoryEntry> count(const zuDbData& db);
// The table the schedule's refresh reads.
ScheduleCategoryTable table(const std::vector<ScheduleCategoryEntry>& entries);

}  // namespace ScheduleCategories

class ScheduleCategoryRebuild {
  public:
    enum class Step { Keep, Rebuild, SaveThenRebuild };
    // What the next call of the palette's refresh does.
    Step next(bool libraryChanged);

  private:
    bool firstDone_ = false;
    int rebuilds_ = 0;
};
