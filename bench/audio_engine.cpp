// The file player's open-to-playable latency (load, then the first 4096 frames decoded) for
// 5- and 60-minute MP3, M4A, FLAC and WAV files, and the CPU time of playing one minute of
// a deck with pitch lock and the equaliser on, beside FFmpeg decoding the same minute
// alone. The files are made once with the ffmpeg program in $TMPDIR/kelvara-bench-audio
// (a 440 Hz tone, 44.1 kHz stereo) and reused by later runs. Cache warm.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/GraphicEqualiser.h"
#include "support/BenchAudioFiles.h"

namespace {

using benchaudio::benchFile;

void BM_OpenToPlayable(benchmark::State& state, const char* ext) {
    const QString path = benchFile(QString::fromLatin1(ext), int(state.range(0)));
    if (!QFileInfo::exists(path)) {
        state.SkipWithError("the ffmpeg program could not make the file");
        return;
    }
    for (auto _ : state) {
        AudioFilePlayer player;
        player.setOffline(true);
        if (!player.loadFile(path, 2)) {
            state.SkipWithError("load failed");
            return;
        }
        while (player.bufferedFrames() < 4096)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        benchmark::DoNotOptimize(player.trackLength());
    }
}
BENCHMARK_CAPTURE(BM_OpenToPlayable, mp3, "mp3")
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenToPlayable, m4a, "m4a")
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenToPlayable, flac, "flac")
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenToPlayable, wav, "wav")
    ->Arg(5)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One minute through the whole deck chain: decoding (on its thread), resampling to 48 kHz,
// the time stretch at the pitch-locked unit rate, the equaliser curve, gain, pan and meter.
// Arguments: pitch lock on (1) or off, equaliser on (1) or flat, and the rate in percent (0:
// the knob's centre); 1/1/0 is the deck of the aim, 1/1/105 the deck at rate 1.05.
void BM_DeckMinute(benchmark::State& state, const char* ext) {
    const QString path = benchFile(QString::fromLatin1(ext), 5);
    const bool lock = state.range(0) != 0, eq = state.range(1) != 0;
    std::vector<float> block(std::size_t(AudioFilePlayer::kMaxBlock) * 2);
    for (auto _ : state) {
        AudioFilePlayer player;
        player.setOffline(true);
        if (!player.loadFile(path, 2)) {
            state.SkipWithError("load failed");
            return;
        }
        player.setTimePitchUnit(lock ? AudioFilePlayer::kPitchLockUnit
                                     : AudioFilePlayer::kVarispeedUnit);
        const double rate = state.range(2) == 0 ? 1.0 : double(state.range(2)) / 100.0;
        player.setTimeRate(audiolaws::limitRate(rate, lock, lock, false));
        if (eq) player.updateEQ(audiolaws::eqCurve(400, 300, -200, lock));
        player.setOutputVolume(audiolaws::volumeGain(230, lock));
        player.setPan(audiolaws::balancePan(20));
        player.play();
        for (int done = 0; done < 60 * AudioFilePlayer::kRate; done += AudioFilePlayer::kMaxBlock)
            player.renderOffline(block.data(), AudioFilePlayer::kMaxBlock);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK_CAPTURE(BM_DeckMinute, mp3, "mp3")
    ->Args({1, 1, 0})
    ->Args({1, 1, 105})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DeckMinute, flac, "flac")
    ->Args({1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The equaliser alone: one minute of stereo through the deck's curve (all 32 bands), in the
// blocks the audio thread uses.
void BM_EqualiserMinute(benchmark::State& state) {
    std::vector<float> source(std::size_t(AudioFilePlayer::kMaxBlock) * 2), block(source);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0.5f * float(std::sin(double(i / 2) * 0.0576));  // 440 Hz
    GraphicEqualiser eq(AudioFilePlayer::kRate);
    eq.setGains(audiolaws::eqCurve(400, 300, -200, true));
    const double floor = benchaudio::decodeFloorSeconds(benchFile(QStringLiteral("mp3"), 5));
    const double before = benchaudio::processCpuSeconds();
    for (auto _ : state) {
        for (int done = 0; done < 60 * AudioFilePlayer::kRate; done += AudioFilePlayer::kMaxBlock) {
            block = source;
            eq.process(block.data(), AudioFilePlayer::kMaxBlock);
        }
        benchmark::DoNotOptimize(block.data());
    }
    // Against the MP3 minute's bare decode, measured in this run.
    const double each = (benchaudio::processCpuSeconds() - before) / double(state.iterations());
    if (floor > 0) state.counters["x_mp3_decode"] = each / floor;
    state.counters["load1"] = benchaudio::loadAverage();
}
BENCHMARK(BM_EqualiserMinute)->Unit(benchmark::kMillisecond);

// The equaliser ringing down after the music stops: a block of a 30 Hz tone under a bass
// boost, then a minute of silence. Beside BM_EqualiserMinute it shows whether the filters'
// decaying state takes the processor's slow path for numbers too small for its usual one.
void BM_EqualiserSilenceMinute(benchmark::State& state) {
    std::vector<float> block(std::size_t(AudioFilePlayer::kMaxBlock) * 2);
    audiolaws::EqGains gains = audiolaws::eqCurve(400, 300, -200, true);
    for (int i = 0; i < 4; ++i) gains[i] = 12;
    const double floor = benchaudio::decodeFloorSeconds(benchFile(QStringLiteral("mp3"), 5));
    double spent = 0;
    for (auto _ : state) {
        GraphicEqualiser eq(AudioFilePlayer::kRate);
        eq.setGains(gains);
        for (int n = 0; n < AudioFilePlayer::kMaxBlock; ++n)
            block[2 * n] = block[2 * n + 1] = 0.5f * float(std::sin(n * 0.0039));
        eq.process(block.data(), AudioFilePlayer::kMaxBlock);
        const double before = benchaudio::processCpuSeconds();
        for (int done = 0; done < 60 * AudioFilePlayer::kRate; done += AudioFilePlayer::kMaxBlock) {
            std::fill(block.begin(), block.end(), 0.0f);
            eq.process(block.data(), AudioFilePlayer::kMaxBlock);
        }
        spent += benchaudio::processCpuSeconds() - before;
        benchmark::DoNotOptimize(block.data());
    }
    const double each = spent / double(state.iterations());
    state.counters["eq_ms_per_minute"] = each * 1000;
    if (floor > 0) state.counters["x_mp3_decode"] = each / floor;
    state.counters["load1"] = benchaudio::loadAverage();
}
BENCHMARK(BM_EqualiserSilenceMinute)->Unit(benchmark::kMillisecond);

// The equaliser as a device runs it: a 512-frame block every 10.7 ms, the thread asleep in
// between (five seconds of it, the CPU scaled to a minute). Beside BM_EqualiserMinute it shows
// what the same work costs on a core that went idle between blocks.
void BM_EqualiserPacedMinute(benchmark::State& state) {
    constexpr int kBlock = 512;
    std::vector<float> source(std::size_t(kBlock) * 2), block(source);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0.5f * float(std::sin(double(i / 2) * 0.0576));
    GraphicEqualiser eq(AudioFilePlayer::kRate);
    eq.setGains(audiolaws::eqCurve(400, 300, -200, true));
    const double floor = benchaudio::decodeFloorSeconds(benchFile(QStringLiteral("mp3"), 5));
    double spent = 0;
    int blocks = 0;
    for (auto _ : state) {
        const auto period =
            std::chrono::nanoseconds(std::int64_t(kBlock) * 1000000000 / AudioFilePlayer::kRate);
        auto next = std::chrono::steady_clock::now();
        for (int n = 0; n < 5 * AudioFilePlayer::kRate / kBlock; ++n, ++blocks) {
            block = source;
            timespec a{}, b{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
            eq.process(block.data(), kBlock);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
            spent += double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) * 1e-9;
            next += period;
            std::this_thread::sleep_until(next);
        }
        benchmark::DoNotOptimize(block.data());
    }
    const double minute = spent * (60.0 * AudioFilePlayer::kRate / kBlock) / blocks;
    state.counters["eq_ms_per_minute"] = minute * 1000;
    if (floor > 0) state.counters["x_mp3_decode"] = minute / floor;
    state.counters["load1"] = benchaudio::loadAverage();
}
BENCHMARK(BM_EqualiserPacedMinute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// FFmpeg alone: demux and decode the same minute, no conversion, no chain.
void BM_FFmpegDecodeMinute(benchmark::State& state, const char* ext) {
    const QString path = benchFile(QString::fromLatin1(ext), 5);
    for (auto _ : state) {
        std::int64_t samples = 0;
        if (!benchaudio::decodeMinute(path, samples)) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK_CAPTURE(BM_FFmpegDecodeMinute, mp3, "mp3")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FFmpegDecodeMinute, flac, "flac")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
