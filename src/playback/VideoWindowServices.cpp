#include "playback/VideoWindowServices.h"

namespace {
VideoWindowServices* installed = nullptr;
}

VideoWindowServices::~VideoWindowServices() = default;

VideoWindowServices& videoWindowServices() {
    static VideoWindowServices standIn;
    return installed != nullptr ? *installed : standIn;
}

void setVideoWindowServices(VideoWindowServices* services) { installed = services; }
