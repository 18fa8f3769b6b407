#pragma once
// What the play log asks of the windows above it: a main-loop tick during long passes, so
// that playback goes on. The default does nothing; the main window installs the real one.
#include <QDateTime>
#include <QString>
#include <cstdint>

class PlayLogHost {
  public:
    virtual ~PlayLogHost() = default;
    virtual void mainLoopTick() {}
};

// The wall clock the log stamps its lines with; tests give their own.
class PlayLogClock {
  public:
    virtual ~PlayLogClock() = default;
    virtual QDateTime now() const;
};
