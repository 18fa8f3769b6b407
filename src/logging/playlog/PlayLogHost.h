#pragma once
// What the play log asks of the windows above it: a main-loop tick during long passes, so
// that playback goes on, and the cover the main window shows for the track on air. The
// defaults do nothing; the main window installs the real ones.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Seam.h"

class PlayLogHost {
  public:
    virtual ~PlayLogHost() = default;
    virtual void mainLoopTick() = 0;
    // The artwork view's picture of the playing track; null when it shows none or only its
    // placeholder.
    virtual QImage nowPlayingArtwork() = 0;
    // The deck on air plays a live stream (whose metadata record 0 holds).
    virtual bool playingDeckHoldsLiveStream() = 0;
    // The records of the on-air playlist's next rows (position 1 first), at most `positions`.
    virtual std::vector<std::int64_t> upcomingRecords(int positions) = 0;
    // Saves the on-air playlist's backup file.
    virtual void playlistBackupSave() = 0;
};

class PlayLogHostDefaults : public PlayLogHost {
  public:
    void mainLoopTick() override {}
    QImage nowPlayingArtwork() override { return {}; }
    bool playingDeckHoldsLiveStream() override { return false; }
    std::vector<std::int64_t> upcomingRecords(int) override { return {}; }
    void playlistBackupSave() override {}
};
template <>
struct SeamDefault<PlayLogHost> {
    using type = PlayLogHostDefaults;
};

// The wall clock the log stamps its lines with; tests give their own.
class PlayLogClock {
  public:
    virtual ~PlayLogClock() = default;
    virtual QDateTime now() const;
};
