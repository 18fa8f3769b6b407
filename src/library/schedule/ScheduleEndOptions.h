#pragma once
// The two end-of-schedule choices and their controls' states: "Loop Playlist Schedule" and
// "Auto-Load Playlist when this ends" with its chosen playlist. They exclude each other, so
// the pair is always Loop, Neither or Autoload. A change of either box runs that box's own
// step, as a click does; every change of a box, and every new playlist chosen, changes the
// schedule (the caller marks it unsaved when a step answers true).
#include <QString>
#include <functional>

#include "library/schedule/ScheduleFile.h"

class ScheduleEndOptions {
  public:
    // Asks for a playlist of the "Playlists" folder; empty when cancelled.
    using Chooser = std::function<QString()>;

    bool loop() const { return loop_; }
    bool loopEnabled() const { return loopEnabled_; }
    bool autoload() const { return autoload_; }
    bool autoloadEnabled() const { return autoloadEnabled_; }
    // The Set button is enabled exactly while a playlist is chosen.
    bool setEnabled() const { return !playlist_.isEmpty(); }
    const QString& playlist() const { return playlist_; }
    ScheduleEnding ending() const { return {loop_, autoload_, playlist_}; }

    // The operator (or a step) sets a box; true when the schedule changed.
    bool setLoop(bool on, const Chooser& chooser);
    bool setAutoload(bool on, const Chooser& chooser);
    // The Set button: a new playlist replaces the choice; true when one was chosen.
    bool choosePlaylist(const Chooser& chooser);

    // A new schedule: Loop.
    void resetToLoop();
    // An opened schedule: the state its last line gives.
    void restore(const ScheduleEnding& ending);

  private:
    void showPlaylist(const QString& name) { playlist_ = name; }

    bool loop_ = true;
    bool loopEnabled_ = true;
    bool autoload_ = false;
    bool autoloadEnabled_ = false;
    QString playlist_;
};
