#pragma once
// The devices the microphone play-through can use: the sound server's capture sources
// (inputs) and its sinks (outputs), each with the server's stable name (what the loopback
// is given) and the name a person is shown. The preferences ask
// `Seam<MicDeviceSource>::get()`; the program installs the sound server's lists and tests a
// fake. Reading them never waits for the server: they are what it answered last. Headless
// (no server) both lists are empty.
#include <QString>
#include <vector>

#include "platform/Seam.h"

struct MicDevice {
    QString uid;   // the server's name of the device
    QString name;  // as the system names it (two devices may share one; may be empty)
};

class MicDeviceSource {
  public:
    virtual ~MicDeviceSource() = default;
    virtual std::vector<MicDevice> inputs() = 0;
    virtual std::vector<MicDevice> outputs() = 0;
    // The server names of the default input and output; empty when there is none.
    virtual QString defaultInput() = 0;
    virtual QString defaultOutput() = 0;
    // False while the lists wait for the server's first answer: what is listed then is
    // listed again when it comes.
    virtual bool listed() = 0;
};

class MicDeviceSourceDefaults : public MicDeviceSource {
  public:
    std::vector<MicDevice> inputs() override { return {}; }
    std::vector<MicDevice> outputs() override { return {}; }
    QString defaultInput() override { return {}; }
    QString defaultOutput() override { return {}; }
    bool listed() override { return true; }
};
template <>
struct SeamDefault<MicDeviceSource> {
    using type = MicDeviceSourceDefaults;
};

class PulseDeviceEvents;

// The lists of a sound server connection (not owned; null lists nothing).
class PulseMicDevices final : public MicDeviceSource {
  public:
    explicit PulseMicDevices(PulseDeviceEvents* server) : server_(server) {}
    std::vector<MicDevice> inputs() override;
    std::vector<MicDevice> outputs() override;
    QString defaultInput() override;
    QString defaultOutput() override;
    bool listed() override;

  private:
    PulseDeviceEvents* server_;
};
