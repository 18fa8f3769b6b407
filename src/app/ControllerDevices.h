#pragma once
// The USB controllers the application object opens at start (the DAC-3 and the joystick).
// Installed by the hardware controllers' area when it is built; the default finds none.
class ControllerDevices {
  public:
    virtual ~ControllerDevices() = default;
    // True when the DAC-3 was found and connected.
    virtual bool DAC3OpenDevice() { return false; }
    virtual void HIDOpenDevice() {}
};
