#pragma once
// What the play log asks of the windows above it: a main-loop tick during long passes (so
// that playback goes on), and the now-playing and recently-played outputs after each write.
// The defaults do nothing; the main window installs the real ones.
#include <QDateTime>
#include <QString>
#include <cstdint>

class PlayLogHost {
  public:
    virtual ~PlayLogHost() = default;
    virtual void mainLoopTick() {}
    virtual void recentlyPlayedAdd(std::int64_t /*record*/, const QString& /*title*/,
                                   const QString& /*artist*/, const QString& /*album*/) {}
    virtual void writeNowPlaying(std::int64_t /*record*/) {}
    virtual void writeRecentlyPlayed() {}
};

// The wall clock the log stamps its lines with; tests give their own.
class PlayLogClock {
  public:
    virtual ~PlayLogClock() = default;
    virtual QDateTime now() const;
};
