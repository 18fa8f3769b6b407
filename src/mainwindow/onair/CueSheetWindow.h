#pragma once
// The cue-sheet sub-tracks of the track on air, at the main loop's half-second step: a
// track is read once when it becomes the current deck's track (the player host has read the
// ".cue" beside its file), and then every sub-track the play position enters is logged as a
// play of record 0 and shown as the album line of the now-playing display. Main thread.
#include <QString>
#include <cstdint>

#include "logging/playlog/CueSheet.h"

class form1;

namespace onair {

class CueSheetWindow {
  public:
    explicit CueSheetWindow(form1& window) : w_(window) {}

    void halfSecond();
    // The line shown as the album of `record` while one of its sub-tracks plays; empty when
    // there is none.
    QString albumShown(std::int64_t record) const;

  private:
    void take(const cuesheet::SubTrack& sub, std::int64_t record);

    form1& w_;
    cuesheet::Follower follower_;
    std::int64_t lastCueSheetRecord_ = 0;
    bool lastCueSheetAvailable_ = false;
    std::int64_t shownRecord_ = 0;
    QString shownLine_;
};

}  // namespace onair
