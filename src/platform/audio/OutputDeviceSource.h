#pragma once
// The machine's audio output devices as the output choices list them: the engine's devices
// (PortAudio, or the null device headless), each with a stable text id beside the engine's
// number, which is only valid until the next rescan. The preferences ask
// `Seam<OutputDeviceSource>::get()`; the program installs the engine's list at start-up and
// tests install a fake one. Over that list, whether two outputs are one device and channel
// pair.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/Seam.h"

struct OutputDevice {
    std::uint32_t id = 0;  // the engine's device ID, never 0
    QString uid;           // stays the same across rescans and restarts
    QString name;          // as the system names it (two devices may share one)
    int channels = 0;      // output channels
};

// A device name made unique among the names already listed (" 2", " 3", ...; compared without
// regard to letter case): of three devices named Speakers, the third is "Speakers 3". The
// output choices list devices so and the players find the chosen device by the same rule. An
// empty name stays empty.
QString uniqueDeviceName(const QStringList& listed, const QString& name);

class OutputDeviceSource {
  public:
    virtual ~OutputDeviceSource();
    // Devices with output channels, in the engine's order. Cheap: no rescan of the system.
    virtual std::vector<OutputDevice> outputDevices() = 0;
    // The system's default output, 0 when there is none.
    virtual std::uint32_t defaultOutputDevice() = 0;
};

// The audio engine's own devices: what the program installs, and what is served before.
class OutputDeviceSourceDefaults : public OutputDeviceSource {
  public:
    std::vector<OutputDevice> outputDevices() override;
    std::uint32_t defaultOutputDevice() override;
};
template <>
struct SeamDefault<OutputDeviceSource> {
    using type = OutputDeviceSourceDefaults;
};

// An output as the program names it: its device by the name the output choices list it under
// (empty while none was chosen), and its channel pair (0 for "1+2").
struct OutputChoice {
    QString device;
    std::int64_t pair = 0;
};

// Whether the two outputs play on one device and channel pair as the engine opens them, so
// that whatever plays on one is heard on the other. A name no listed device answers to (none
// chosen, a device that is gone, a Mac's name for its system output) stands for the system's
// default output, where the engine puts its player: it is one output with the default
// device named by its own name. Devices of one name are told apart as the output choices
// list them ("Speakers 2"); letter case does not count.
bool sameOutput(const OutputChoice& a, const OutputChoice& b,
                OutputDeviceSource& source = Seam<OutputDeviceSource>::get());
