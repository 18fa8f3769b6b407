#include "platform/audio/OutputDeviceSource.h"

#include "platform/audio/AudioEngine.h"

OutputDeviceSource::~OutputDeviceSource() = default;

// PortAudio gives no persistent device id; its device name carries the ALSA card and device
// ("hw:1,0") or the sound server's name, which is what stays put across rescans.
std::vector<OutputDevice> OutputDeviceSourceDefaults::outputDevices() {
    std::vector<OutputDevice> list;
    for (const AudioDeviceInfo& d : AudioEngine::instance().outputDevices())
        list.push_back({d.id, d.name, d.name, d.outputChannels});
    return list;
}

std::uint32_t OutputDeviceSourceDefaults::defaultOutputDevice() {
    return AudioEngine::instance().resolveDevice(0);
}

QString uniqueDeviceName(const QStringList& listed, const QString& name) {
    if (name.isEmpty()) return name;
    QString candidate = name;
    for (int counter = 1; listed.contains(candidate, Qt::CaseInsensitive);)
        candidate = name + QLatin1Char(' ') + QString::number(++counter);
    return candidate;
}

namespace {

// The device the engine opens for an output of that name: the listed device of the name
// (letter case aside, devices of one name told apart as the output choices list them), else
// the system's default output, where a player is put when no listed device answers to its
// name.
std::uint32_t openedAmong(const std::vector<OutputDevice>& devices, std::uint32_t defaultDevice,
                          const QString& name) {
    if (name.isEmpty()) return defaultDevice;
    QStringList listed;
    for (const OutputDevice& d : devices) {
        if (d.channels < 1) continue;  // listed by no output choice
        listed << uniqueDeviceName(listed, d.name);
        if (listed.last().compare(name, Qt::CaseInsensitive) == 0) return d.id;
    }
    return defaultDevice;
}

}  // namespace

// The devices listed once for both: the judgement runs as a preview's level moves.
bool sameOutput(const OutputChoice& a, const OutputChoice& b, OutputDeviceSource& source) {
    if (a.pair != b.pair) return false;
    const std::vector<OutputDevice> devices = source.outputDevices();
    const std::uint32_t defaultDevice = source.defaultOutputDevice();
    return openedAmong(devices, defaultDevice, a.device) ==
           openedAmong(devices, defaultDevice, b.device);
}
