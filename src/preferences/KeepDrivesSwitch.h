#pragma once
// The preference "Keep all drives spinning" as the main window follows it: on puts the
// main window's keep-awake timer into repeating mode; off stops it and, when it had been on
// in this run, removes the keep-awake files again. Installed by the main window while it
// lives; the default does nothing.
#include "platform/Seam.h"

class KeepDrivesSwitch {
  public:
    virtual ~KeepDrivesSwitch() = default;
    virtual void keepAllDrivesSpinning(bool on) = 0;
};

class KeepDrivesSwitchDefaults final : public KeepDrivesSwitch {
  public:
    void keepAllDrivesSpinning(bool) override {}
};
template <>
struct SeamDefault<KeepDrivesSwitch> {
    using type = KeepDrivesSwitchDefaults;
};
