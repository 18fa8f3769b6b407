#include "platform/audio/AudioBackend.h"

AudioStream::~AudioStream() = default;
AudioBackend::~AudioBackend() = default;
