#include "platform/audio/OutputCopy.h"

#include <algorithm>

namespace {

// A second of stereo: room for the most the copy keeps and a device's burst on top.
constexpr std::size_t kRingFrames = 48000;

}  // namespace

OutputCopy::OutputCopy() : ring_(kRingFrames, 2), block_(std::size_t(kMaxBlock) * 2) {}

OutputCopy::~OutputCopy() { stop(); }

bool OutputCopy::start(std::uint32_t deviceId, const std::vector<int>& map) {
    const int size = int(std::min<std::size_t>(map.size(), kMaxMapChannels));
    mapSize_.store(0);  // while rewriting, route nothing rather than a half-written map
    for (int i = 0; i < size; ++i) map_[i].store(map[i]);
    mapSize_.store(size);
    deviceId_.store(deviceId);
    AudioEngine& engine = AudioEngine::instance();
    if (attached_.load()) {  // it plays: it moves, with what it holds
        engine.routingChanged(this);
        if (engine.attach(this, deviceId)) return true;
        return engine.place(this, deviceId);
    }
    // Nobody reads the ring now, and nothing feeds it while the copy is off: what an earlier
    // copy left in it is dropped here, so that the new one starts with what comes next.
    ring_.skipTo(ring_.writePos());
    on_.store(true);
    return engine.place(this, deviceId);
}

void OutputCopy::stop() {
    on_.store(false);
    fed_.store(false);
    AudioEngine::instance().detach(this);
}

std::vector<int> OutputCopy::channelMap() const {
    std::vector<int> map(std::size_t(std::max(mapSize_.load(), 0)));
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = map_[i].load();
    return map;
}

void OutputCopy::feed(const float* stereo, int frames) {
    if (!on_.load(std::memory_order_relaxed) || frames <= 0) return;
    if (feeding_.exchange(true, std::memory_order_acquire)) return;
    ring_.write(stereo, std::size_t(frames));  // a full ring drops the newest: it lags already
    fed_.store(true, std::memory_order_relaxed);
    feeding_.store(false, std::memory_order_release);
}

void OutputCopy::mixInto(float* out, int frames, int deviceChannels, AudioStream::Steady) {
    if (!on_.load()) {  // stopping: it is taken off its device next
        gathered_ = false;
        return;
    }
    const std::size_t held = ring_.readableFrames();
    if (held > kMostBehindFrames) ring_.skipTo(ring_.writePos() - kGatherFrames);
    if (!gathered_) {
        if (held < kGatherFrames) return;
        gathered_ = true;
        ramp_.jumpTo(gain_.load());
    }
    const int size = mapSize_.load();
    const float unity[2] = {1.0f, 1.0f};
    int done = 0;
    while (done < frames) {
        const int n = std::min(kMaxBlock, frames - done);
        const auto got = int(ring_.read(block_.data(), std::size_t(n)));
        ramp_.apply(block_.data(), got, 2, gain_.load(), unity);
        for (int d = 0; d < deviceChannels && d < size; ++d) {
            const int src = map_[d].load();
            if (src != 0 && src != 1) continue;
            float* o = out + std::size_t(done) * deviceChannels + d;
            for (int k = 0; k < got; ++k)
                o[std::size_t(k) * deviceChannels] += block_[std::size_t(k) * 2 + src];
        }
        done += got;
        if (got < n) {  // ran dry: silence until it has gathered again
            gathered_ = false;
            break;
        }
    }
}

void OutputCopy::attachedByEngine(std::uint32_t deviceId, int /*channels*/) {
    deviceId_.store(deviceId);
    attached_.store(true);
}

void OutputCopy::detachedByEngine() { attached_.store(false); }

int OutputCopy::routedChannels() const {
    const int size = mapSize_.load();
    int reach = 0;
    for (int d = 0; d < size; ++d) {
        const int src = map_[d].load();
        if (src == 0 || src == 1) reach = d + 1;
    }
    return reach;
}
