#pragma once
// A second output of one file player's sound: what the player renders (after its rate stage
// and equaliser, before its own volume and pan) is handed through a lock-free ring to the
// stream of another device, or to other channels of its own device, where it plays at a
// volume of its own. The deck on air is heard so in the headphones while it stays on air.
//
// The two streams may run on two clocks and ask for their blocks at their own moments: the
// copy starts once it holds a few blocks, plays silence when its ring runs dry (and gathers
// again), and drops what it holds beyond a fraction of a second, so that it never lags far
// behind the player.
//
// Threads: the player's audio thread feeds; the copy's device callback mixes; the main
// thread starts, stops and levels it. Neither audio side locks or allocates.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioRingBuffer.h"
#include "platform/audio/GainRamp.h"

class OutputCopy final : public AudioEngineSource {
  public:
    static constexpr int kMaxBlock = 1024;
    static constexpr int kMaxMapChannels = 64;
    // Frames held before the copy sounds (about 85 ms), and what it may hold at most before
    // it drops back to that (about half a second).
    static constexpr std::size_t kGatherFrames = 4096;
    static constexpr std::size_t kMostBehindFrames = 24576;

    OutputCopy();
    ~OutputCopy() override;
    OutputCopy(const OutputCopy&) = delete;
    OutputCopy& operator=(const OutputCopy&) = delete;

    // Main thread. Puts the copy on a device (0: the default one) with its map of device
    // channels to the player's channels (0 left, 1 right, -1 none); false when no device
    // would take it. A copy that plays already moves.
    bool start(std::uint32_t deviceId, const std::vector<int>& map);
    void stop();
    bool on() const { return on_.load(); }
    void setGain(float gain) { gain_.store(gain); }
    float gain() const { return gain_.load(); }
    std::uint32_t deviceId() const { return deviceId_.load(); }
    std::vector<int> channelMap() const;

    // The player's audio thread: the stereo frames it just rendered. Nothing is kept while
    // the copy is off; a second player feeding at the same moment (the one an open replaced,
    // finishing its last block) is passed over.
    void feed(const float* stereo, int frames);

    // AudioEngineSource: the copy's device callback.
    void mixInto(float* out, int frames, int deviceChannels, AudioStream::Steady heardAt) override;
    void attachedByEngine(std::uint32_t deviceId, int channels) override;
    void detachedByEngine() override;
    int routedChannels() const override;
    bool playing() const override { return on_.load() && fed_.load(); }

  private:
    AudioRingBuffer ring_;
    std::atomic<bool> on_{false};
    std::atomic<bool> feeding_{false};
    std::atomic<bool> fed_{false};  // frames came since it started
    std::atomic<float> gain_{0};
    std::atomic<std::uint32_t> deviceId_{0};
    std::atomic<bool> attached_{false};
    std::array<std::atomic<int>, kMaxMapChannels> map_{};
    std::atomic<int> mapSize_{0};
    // The copy's device callback.
    bool gathered_ = false;
    GainRamp ramp_{0};
    std::vector<float> block_;
};
