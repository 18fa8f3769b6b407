#pragma once
// Stall detection for the deck on air: a player that stops delivering sound without saying
// so (a hung engine, a player that cannot tell where its data stopped; a file cut short
// before it was opened, or whose data stopped decoding while it played, ends at its sound's
// end, see CutShortNotice). When the
// position has stood still for longer than kStallTicks while the player neither loads nor
// plays, the track is over; a stall more than 30 s before the end is reported.
//
// The span is measured on the tick clock, not in passes: ticks that long operations run in
// quick succession never make a healthy track look stalled.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace onair {

// What the watch reads of the deck on air and its player.
struct StallInputs {
    double position = 0;   // seconds
    double duration = 0;   // the player's length, seconds
    double segueTime = 0;  // the deck's segue point, seconds
    bool playerLoading = false;
    bool playerPlaying = false;
    bool scriptedPlayer = false;  // a player driven by another application: never judged
    std::int64_t record = 0;
    // Nothing can hear the player (its output ended or stands still): it stands because of
    // its output, and plays on from there once the output is back, so it is never judged.
    bool outputLost = false;
};

class StallWatch {
  public:
    // About 61 passes of the 35 ms timer.
    static constexpr std::int64_t kStallTicks = 128;
    // A frozen position this close to the segue point ends the track.
    static constexpr double kNearSegue = 1.666;
    // A stall closer to the end of the file than this is not reported.
    static constexpr double kReportDistance = 30.0;

    struct Verdict {
        bool segue = false;
        bool report = false;
    };

    // One pass at tick `now`.
    Verdict pass(const StallInputs& in, std::int64_t now);

    // The five report lines for a stalled track (the first one goes out with a time stamp).
    static QStringList reportLines(const QString& titleAndArtist, double segueTime, double position,
                                   const QString& location);
    // The cause line of a track whose file stopped decoding while it played.
    static QString unreadableFromThere();

  private:
    double lastPosition_ = 0;
    std::int64_t stillSince_ = 0;
    bool seen_ = false;
};

}  // namespace onair
