#pragma once
// What the play log asks of the windows above it: a main-loop tick during long passes, so
// that playback goes on, and the cover the main window shows for the track on air. The
// defaults do nothing; the main window installs the real ones.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

class PlayLogHost {
  public:
    virtual ~PlayLogHost() = default;
    virtual void mainLoopTick() {}
    // The artwork view's picture of the playing track; null when it shows none or only its
    // placeholder.
    virtual QImage nowPlayingArtwork() { return {}; }
    // The deck on air plays a live stream (whose metadata record 0 holds).
    virtual bool playingDeckHoldsLiveStream() { return false; }
    // The records of the on-air playlist's next rows (position 1 first), at most `positions`.
    virtual std::vector<std::int64_t> upcomingRecords(int /*positions*/) { return {}; }
    // Saves the on-air playlist's backup file.
    virtual void playlistBackupSave() {}
};

// The wall clock the log stamps its lines with; tests give their own.
class PlayLogClock {
  public:
    virtual ~PlayLogClock() = default;
    virtual QDateTime now() const;
};
