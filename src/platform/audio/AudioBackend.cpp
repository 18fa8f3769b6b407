/*
 * Fallback device checks for backends that don't override them, answered from outputDevices() or a
 * constant.
 */
#include "platform/audio/AudioBackend.h"

AudioStream::~AudioStream() = default;
AudioBackend::~AudioBackend() = default;

bool AudioBackend::devicePresent(std::uint32_t id) {
    // Id 0 matches nothing, as no listed device carries it.
    for (const AudioDeviceInfo& d : outputDevices())
        if (d.id == id) return true;
    return false;
}

bool AudioBackend::listedAtRescan(const QString&) { return false; }
