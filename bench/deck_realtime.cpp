// A deck as it plays on air: one minute of a file with pitch lock and the equaliser on,
// played in real time on the null device (its own thread pulls the chain block by block, as a
// sound card would), with the process's CPU time over that minute set against FFmpeg's bare
// decode of the same minute, measured in the same run. The decoder thread sleeps while its
// ring is full, as on air, so the figure is the chain's own cost. Printed with the load
// average, since the machine is shared. The files are those of bench_audio_engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/BenchAudioFiles.h"

namespace {

using benchaudio::decodeFloorSeconds;
using benchaudio::loadAverage;
using benchaudio::processCpuSeconds;

void BM_DeckRealTimeMinute(benchmark::State& state, const char* ext) {
    const QString path = benchaudio::benchFile(QString::fromLatin1(ext), 5);
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    const double floor = decodeFloorSeconds(path);
    if (floor <= 0) {
        state.SkipWithError("the file does not open (is the ffmpeg program installed?)");
        return;
    }
    double cpu = 0, load = 0;
    for (auto _ : state) {
        auto player = std::make_unique<AudioFilePlayer>();
        const double before = processCpuSeconds();
        if (!player->loadFile(path, 2)) {
            state.SkipWithError("load failed");
            return;
        }
        load = processCpuSeconds() - before;
        player->setTimePitchUnit(AudioFilePlayer::kPitchLockUnit);
        player->setTimeRate(audiolaws::limitRate(1.0, true, true, false));
        player->updateEQ(audiolaws::eqCurve(400, 300, -200, true));
        player->setOutputVolume(audiolaws::volumeGain(230, true));
        player->setPan(audiolaws::balancePan(20));
        player->setCurrentTime(0);
        player->play();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        // The bench's own waiting is no cost of the deck: it sleeps half of what is left of
        // the minute at a time (a wake-up costs some 30 us of CPU on a virtual machine), so
        // it wakes a dozen times, not three thousand.
        while (player->currentTime() < 60.0 && !player->atEnd() &&
               std::chrono::steady_clock::now() < until) {
            const double left = 60.0 - player->currentTime();
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(20, int(left * 500))));
        }
        player->pause();
        cpu = processCpuSeconds() - before;
        player.reset();
    }
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["load_ms"] = load * 1000;  // of cpu_ms: the open and the stretcher's warm-up
    state.counters["decode_ms"] = floor * 1000;
    state.counters["x_decode"] = cpu / floor;
    state.counters["load1"] = loadAverage();
}
BENCHMARK_CAPTURE(BM_DeckRealTimeMinute, mp3, "mp3")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DeckRealTimeMinute, flac, "flac")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The same deck loaded and paused on the device for ten seconds, its CPU scaled to a minute:
// what the device's pacing (a block every 10.7 ms) and a full deck's decoder cost with no
// sound to make, the share of the figure above that no work on the chain can take away.
void BM_DeckPausedMinute(benchmark::State& state) {
    const QString path = benchaudio::benchFile(QStringLiteral("mp3"), 5);
    AudioEngine::instance().setBackend(std::make_unique<NullAudioBackend>());
    const double floor = decodeFloorSeconds(path);
    if (floor <= 0) {
        state.SkipWithError("the file does not open (is the ffmpeg program installed?)");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        auto player = std::make_unique<AudioFilePlayer>();
        if (!player->loadFile(path, 2)) {
            state.SkipWithError("load failed");
            return;
        }
        player->setCurrentTime(0);                             // on the device, paused
        std::this_thread::sleep_for(std::chrono::seconds(3));  // the ring fills
        const double before = processCpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        cpu = (processCpuSeconds() - before) * 6;
        player.reset();
    }
    state.counters["cpu_ms"] = cpu * 1000;
    state.counters["decode_ms"] = floor * 1000;
    state.counters["x_decode"] = cpu / floor;
    state.counters["load1"] = loadAverage();
}
BENCHMARK(BM_DeckPausedMinute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
