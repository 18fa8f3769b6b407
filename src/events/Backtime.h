#pragma once
// The Backtime action: makes the top of the next hour fall on a track boundary. It finds
// the first upcoming position that starts past the top of the hour and, when the hour
// falls more than 20 seconds away from the middle of the track that straddles it, replaces
// the straddling track by a shorter one, or the one before it by a longer one, with a
// library track within 20 seconds of the length that fits. The playing row is never
// replaced; tracks already waiting in the playlist, streams and missing files are not
// taken; a "with Cats: " part narrows the choice to those categories.
#include <QDateTime>
#include <QString>

#include "events/EventPorts.h"

class ZuListModel;

namespace events {

struct BacktimeFigures {
    int position = 0;           // the adjusted position
    double secondsToStart = 0;  // until position N-1 starts
    int difference1 = 0;        // how far past the hour position N starts
    int difference2 = 0;        // how long before the hour position N-1 starts
    bool lengthen = false;      // "DIF #2": the track before the straddling one grows
    double target = 0;          // the fitting length
    std::int64_t replaced = 0;  // the record replaced, 0 when none
};

class Backtime {
  public:
    static constexpr double kTolerance = 20;

    explicit Backtime(EventControls& controls) : controls_(controls) {}

    BacktimeFigures run(const QString& text, ZuListModel& list, const QDateTime& now);

  private:
    std::int64_t candidate(const QString& categories, double target, ZuListModel& list);
    void logFigures(const BacktimeFigures& figures, std::int64_t record);

    EventControls& controls_;
};

}  // namespace events
