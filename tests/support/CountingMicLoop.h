#pragma once
// A microphone pass-through that only counts its starts and stops, for tests of the
// talk-over that need no sound server.
#include <QString>

#include "platform/audio/MicPassThrough.h"

struct CountingMicLoop final : MicPassThrough {
    int starts = 0, stops = 0;
    bool on = false;
    void start(const QString&, const QString&, Failed) override {
        ++starts;
        on = true;
    }
    void stop(Failed) override {
        ++stops;
        on = false;
    }
    bool running() const override { return on; }
    bool settle(int) override { return true; }
};
