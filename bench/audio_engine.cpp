// The file player's open-to-playable latency (load, then the first 4096 frames decoded) for
// 5- and 60-minute MP3, M4A, FLAC and WAV files, and the CPU time of playing one minute of
// a deck with pitch lock and the equaliser on, beside FFmpeg decoding the same minute
// alone. The files are made once with the ffmpeg program in $TMPDIR/kelvara-bench-audio
// (a 440 Hz tone, 44.1 kHz stereo) and reused by later runs. Cache warm.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioFilePlayer.h"
#include "platform/audio/AudioLaws.h"
#include "platform/audio/GraphicEqualiser.h"

namespace {

bool runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
            args);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

// The 5-minute file is encoded; the 60-minute one is twelve of them joined without
// re-encoding (much quicker to make, and the same to decode).
QString benchFile(const QString& ext, int minutes) {
    const QString dir = QDir::tempPath() + QStringLiteral("/kelvara-bench-audio");
    QDir().mkpath(dir);
    const QString path = QStringLiteral("%1/tone-%2min.%3").arg(dir).arg(minutes).arg(ext);
    if (QFileInfo::exists(path)) return path;
    const QString part = path + QStringLiteral(".part.") + ext;
    QStringList args;
    if (minutes == 5) {
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=44100:duration=300")
             << QStringLiteral("-ac") << QStringLiteral("2");
        if (ext == QLatin1String("mp3"))
            args << QStringLiteral("-c:a") << QStringLiteral("libmp3lame") << QStringLiteral("-b:a")
                 << QStringLiteral("192k");
        if (ext == QLatin1String("m4a"))
            args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
                 << QStringLiteral("192k");
    } else {
        const QString five = benchFile(ext, 5);
        QFile list(dir + QStringLiteral("/list-") + ext + QStringLiteral(".txt"));
        if (!list.open(QIODevice::WriteOnly)) return path;
        for (int i = 0; i < minutes / 5; ++i)
            list.write(QStringLiteral("file '%1'\n").arg(five).toUtf8());
        list.close();
        args << QStringLiteral("-f") << QStringLiteral("concat") << QStringLiteral("-safe")
             << QStringLiteral("0") << QStringLiteral("-i") << list.fileName()
             << QStringLiteral("-c") << QStringLiteral("copy");
    }
    if (runFfmpeg(args << part)) QFile::rename(part, path);
    return path;
}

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
    for (auto _ : state) {
        for (int done = 0; done < 60 * AudioFilePlayer::kRate; done += AudioFilePlayer::kMaxBlock) {
            block = source;
            eq.process(block.data(), AudioFilePlayer::kMaxBlock);
        }
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_EqualiserMinute)->Unit(benchmark::kMillisecond);

// FFmpeg alone: demux and decode the same minute, no conversion, no chain.
void BM_FFmpegDecodeMinute(benchmark::State& state, const char* ext) {
    const QByteArray path = benchFile(QString::fromLatin1(ext), 5).toUtf8();
    for (auto _ : state) {
        AVFormatContext* fmt = nullptr;
        if (avformat_open_input(&fmt, path.constData(), nullptr, nullptr) < 0) {
            state.SkipWithError("open failed");
            return;
        }
        avformat_find_stream_info(fmt, nullptr);
        const AVCodec* dec = nullptr;
        const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
        AVCodecContext* ctx = avcodec_alloc_context3(dec);
        avcodec_parameters_to_context(ctx, fmt->streams[stream]->codecpar);
        avcodec_open2(ctx, dec, nullptr);
        AVPacket* pkt = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        std::int64_t samples = 0;
        const std::int64_t minute = std::int64_t(ctx->sample_rate) * 60;
        while (samples < minute && av_read_frame(fmt, pkt) >= 0) {
            if (pkt->stream_index == stream && avcodec_send_packet(ctx, pkt) >= 0)
                while (avcodec_receive_frame(ctx, frame) == 0) samples += frame->nb_samples;
            av_packet_unref(pkt);
        }
        benchmark::DoNotOptimize(samples);
        av_frame_free(&frame);
        av_packet_free(&pkt);
        avcodec_free_context(&ctx);
        avformat_close_input(&fmt);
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
