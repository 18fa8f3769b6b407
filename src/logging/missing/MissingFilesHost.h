#pragma once
// What the missing-files window asks of the main window: turns of the playback main loop
// while a long list fills, the record its track commands act on, the Track menu's Edit and
// Show History, and the refresh of its lists when the window closes. The main window
// installs it; by default there is no main window and nothing beyond the library changes.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

namespace missingfiles {

class MissingFilesHost {
  public:
    using Index = std::int64_t;
    virtual ~MissingFilesHost() = default;

    // One turn of the playback main loop; returns at once when a turn is running.
    virtual void mainloop() = 0;
    // The record becomes the main window's current one and its buttons follow it.
    virtual void setCurrentSelectedRecord(Index record) = 0;
    // True when the main window handles the Track menu command ("TrackEdit",
    // "TrackShowHistory"); the window's menu offers only those.
    virtual bool hasTrackCommand(const QString& command) = 0;
    // Runs the Track menu command on the current selected record.
    virtual void runTrackCommand(const QString& command) = 0;
    // After the window closes: the library pane refilled, the playlist repainted and the
    // folder view refilled when it shows.
    virtual void refreshLists() = 0;
    virtual void focusMainWindow() = 0;
};

class MissingFilesHostDefaults : public MissingFilesHost {
  public:
    void mainloop() override {}
    void setCurrentSelectedRecord(Index) override {}
    bool hasTrackCommand(const QString&) override { return false; }
    void runTrackCommand(const QString&) override {}
    void refreshLists() override {}
    void focusMainWindow() override {}
};

}  // namespace missingfiles

template <>
struct SeamDefault<missingfiles::MissingFilesHost> {
    using type = missingfiles::MissingFilesHostDefaults;
};
