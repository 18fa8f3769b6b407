#pragma once
// The USB controllers the application object opens at start (the DAC-3 and the joystick).
// Installed by the program's main; ControllerDevicesDefaults finds none.
#include "platform/Seam.h"

class ControllerDevices {
  public:
    virtual ~ControllerDevices() = default;
    // True when the DAC-3 was found and connected.
    virtual bool DAC3OpenDevice() = 0;
    virtual void HIDOpenDevice() = 0;
};

// No controllers: none is found or opened.
class ControllerDevicesDefaults : public ControllerDevices {
  public:
    bool DAC3OpenDevice() override { return false; }
    void HIDOpenDevice() override {}
};
template <>
struct SeamDefault<ControllerDevices> {
    using type = ControllerDevicesDefaults;
};
