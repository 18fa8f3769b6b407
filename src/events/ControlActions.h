#pragma once
// The actions that switch or start other parts of the program, each through the control
// the operator would use: Adjust Volume (a ramp of the master volume), Mic Play-Thru (the
// microphone and the playlist's start or stop), Net Logging and Rules (their check boxes)
// and Import (a folder, the media program's folder or library, into a category).
#include <QString>

#include "events/EventPorts.h"
#include "events/VolumeRamp.h"

namespace events {

class ControlActions {
  public:
    explicit ControlActions(EventControls& controls);

    void adjustVolume(const QString& text);
    void micPlayThru(const QString& text);
    void netLogging(const QString& text);
    void rules(const QString& text);
    void import(const QString& text);

    VolumeRamp& ramp() { return ramp_; }

    // The category of an Import cell (between "to category “" and "”") and its folder
    // (after "Path: ", up to a second one).
    static QString importCategory(const QString& text);
    static QString importPath(const QString& text);

  private:
    EventControls& controls_;
    VolumeRamp ramp_;
};

}  // namespace events
