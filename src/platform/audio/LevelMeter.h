#pragma once
// Peak and RMS levels of audio blocks, and the meter a player shows: the block peak with a
// falling release, in dB (0 = full scale). Written by the audio thread, read by any thread.
#include <atomic>

namespace levelmeter {
float peakOf(const float* interleaved, int samples);  // largest magnitude
float rmsOf(const float* interleaved, int samples);   // root mean square
double toDecibels(double linear);                     // -inf for 0
}  // namespace levelmeter

class LevelMeter {
  public:
    // Release in dB per second of audio.
    explicit LevelMeter(double sampleRate = 48000, double releaseDbPerSecond = 24)
        : sampleRate_(sampleRate), release_(releaseDbPerSecond) {}

    void feed(const float* interleaved, int frames, int channels);  // audio thread
    void silence();                                                 // audio thread
    double levelDb() const { return levelDb_.load(std::memory_order_relaxed); }
    double rmsDb() const { return rmsDb_.load(std::memory_order_relaxed); }

  private:
    double sampleRate_;
    double release_;
    std::atomic<double> levelDb_{-200.0};
    std::atomic<double> rmsDb_{-200.0};
};
