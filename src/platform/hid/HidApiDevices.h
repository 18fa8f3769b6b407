#pragma once
// HID devices through hidapi (hidraw): a reader thread per open device hands its reports to
// the main thread.
#include "platform/hid/HidDevices.h"

namespace platform::hid {

class HidApiDevices final : public HidDevices {
  public:
    HidApiDevices();
    ~HidApiDevices() override;
    HidApiDevices(const HidApiDevices&) = delete;
    HidApiDevices& operator=(const HidApiDevices&) = delete;

    std::vector<DeviceInfo> enumerate() override;
    std::unique_ptr<HidConnection> open(const DeviceInfo& device) override;

  private:
    bool initialised_ = false;
};

}  // namespace platform::hid
