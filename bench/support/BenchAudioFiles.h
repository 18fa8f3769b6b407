#pragma once
// The audio benchmarks' test files: a 440 Hz tone, 44.1 kHz stereo, made once with the ffmpeg
// program in $TMPDIR/kelvara-bench-audio and reused by later runs; and FFmpeg's bare decode
// of a file's first minute, the floor the deck chain is measured against, with the process's
// CPU clock and the load average to report it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "BenchSupport.h"
#include "BenchTempFolder.h"

namespace benchaudio {

inline bool runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")} +
            args);
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

// The 5-minute file is encoded; the 60-minute one is twelve of them joined without
// re-encoding (much quicker to make, and the same to decode).
inline QString benchFile(const QString& ext, int minutes) {
    const QString dir = benchsupport::sharedTempPath() + QStringLiteral("/kelvara-bench-audio");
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

// Demuxes and decodes the file's first minute, no conversion, no chain; false when the
// file does not open.
inline bool decodeMinute(const QString& file, std::int64_t& samples) {
    const QByteArray path = file.toUtf8();
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.constData(), nullptr, nullptr) < 0) return false;
    avformat_find_stream_info(fmt, nullptr);
    const AVCodec* dec = nullptr;
    const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
    AVCodecContext* ctx = avcodec_alloc_context3(dec);
    avcodec_parameters_to_context(ctx, fmt->streams[stream]->codecpar);
    avcodec_open2(ctx, dec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    samples = 0;
    const std::int64_t minute = std::int64_t(ctx->sample_rate) * 60;
    while (samples < minute && av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == stream && avcodec_send_packet(ctx, pkt) >= 0)
            while (avcodec_receive_frame(ctx, frame) == 0) samples += frame->nb_samples;
        av_packet_unref(pkt);
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return true;
}

inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using benchsupport::loadAverage;

// The floor: the best of three decodes of the file's first minute, in CPU seconds (-1 when
// it does not open).
inline double decodeFloorSeconds(const QString& path) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        std::int64_t samples = 0;
        const double before = processCpuSeconds();
        if (!decodeMinute(path, samples)) return -1;
        best = std::min(best, processCpuSeconds() - before);
    }
    return best;
}

}  // namespace benchaudio
