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
