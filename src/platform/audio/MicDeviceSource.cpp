/*
 * Answers device queries from the sound server connection's lists, pairing each device's server
 * name with its description; without a connection the lists and default names are empty.
 */
#include "platform/audio/MicDeviceSource.h"

#include "platform/audio/PulseDeviceEvents.h"

namespace {
std::vector<MicDevice> devicesOf(const std::vector<PulseDeviceEvents::Sink>& listed) {
    std::vector<MicDevice> devices;
    devices.reserve(listed.size());
    for (const auto& d : listed) devices.push_back({d.name, d.description});
    return devices;
}
}  // namespace

std::vector<MicDevice> PulseMicDevices::inputs() {
    return server_ ? devicesOf(server_->sources()) : std::vector<MicDevice>{};
}
std::vector<MicDevice> PulseMicDevices::outputs() {
    return server_ ? devicesOf(server_->sinks()) : std::vector<MicDevice>{};
}
QString PulseMicDevices::defaultInput() { return server_ ? server_->defaultSource() : QString(); }
QString PulseMicDevices::defaultOutput() { return server_ ? server_->defaultSink() : QString(); }
// With no server there is no answer to wait for, so the empty lists already count as final.
bool PulseMicDevices::listed() { return !server_ || server_->hasLists(); }
