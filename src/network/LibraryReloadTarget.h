#pragma once
// What the library sync asks of the main window, on the main thread: the steps of reloading
// the shared library after another station saved it, and the save before this station asks
// the others to reload. The program's main window installs its implementation; the defaults
// do nothing.
#include <QString>
#include <functional>

#include "platform/Seam.h"

namespace network {

class LibraryReloadTarget {
  public:
    virtual ~LibraryReloadTarget() = default;
    // The start-up flag (zaRorur.atStartup): while it is set, switching the rules or events
    // writes no play-log line and the playlist backup is not written.
    virtual void setAtStartup(bool on) = 0;
    virtual bool eventsEnabled() = 0;
    virtual void setEventsEnabled(bool on) = 0;
    // The play queue kept in a backup of its own around `reload`, and read back after it.
    virtual void keepPlaylistAcross(const std::function<void()>& reload) = 0;
    virtual void dbLoad() = 0;
    // The current events file read again into the events list.
    virtual void eventsLoad() = 0;
    virtual void redisplayLibrary() = 0;
    // The library saved to its file; false when the save did not put it in place.
    virtual bool saveLibrary() = 0;
};

class LibraryReloadTargetDefaults final : public LibraryReloadTarget {
  public:
    void setAtStartup(bool) override {}
    bool eventsEnabled() override { return false; }
    void setEventsEnabled(bool) override {}
    void keepPlaylistAcross(const std::function<void()>& reload) override { reload(); }
    void dbLoad() override {}
    void eventsLoad() override {}
    void redisplayLibrary() override {}
    bool saveLibrary() override { return false; }
};

}  // namespace network

template <>
struct SeamDefault<network::LibraryReloadTarget> {
    using type = network::LibraryReloadTargetDefaults;
};
