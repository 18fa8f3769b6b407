/*
 * Plans a set of test tones by index and encodes them to files with FFmpeg. ensureTracks works out
 * every path, length and pitch first and returns at once if the folder's manifest has enough
 * lines; otherwise up to four threads take indices from a shared counter and call encodeTone for
 * each. The manifest is committed only after all threads have ended without an error. Errors
 * travel as text through the optional error pointer.
 */
#include "support/soak/SoakTracks.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

namespace soak {

namespace {

constexpr int kRate = 48000;
constexpr int kBitRate = 32000;
const QString kManifest = QStringLiteral("tracks.tsv");

// Owns encodeTone's FFmpeg objects, so each early return there releases whatever exists by then;
// the free functions accept members that are still null. The output file is closed before the
// format context is freed, because the handle is reached through that context and freeing it does
// not close the file.
struct Closer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Closer() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

QString avText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// Always returns false, so a caller can report and leave in one statement. Code 0 means there is
// no FFmpeg error text to add.
bool fail(QString* error, const QString& what, int code = 0) {
    if (error) *error = code ? what + QStringLiteral(": ") + avText(code) : what;
    return false;
}

// Sends the encoder's packets to the file (all of them at the end, with frame null).
int writePackets(Closer& c, AVStream* stream, AVFrame* frame) {
    int ret = avcodec_send_frame(c.codec, frame);
    if (ret < 0) return ret;
    // One frame may yield no packet or several, so the encoder is emptied after each send.
    while ((ret = avcodec_receive_packet(c.codec, c.packet)) >= 0) {
        // Writing the header may change the stream's time base, so timestamps are converted from
        // the encoder's 1/48000 s units each time.
        av_packet_rescale_ts(c.packet, c.codec->time_base, stream->time_base);
        c.packet->stream_index = stream->index;
        ret = av_interleaved_write_frame(c.format, c.packet);
        if (ret < 0) return ret;
    }
    // EAGAIN means the encoder wants another frame and EOF that it is fully drained; both are a
    // normal end of the loop.
    return ret == AVERROR(EAGAIN) || ret == AVERROR_EOF ? 0 : ret;
}

}  // namespace

Track trackPlan(int index) {
    Track t;
    // 7919 and 2401 share no factor, so 2401 successive indices get different lengths. Index 1
    // gives 7919 % 2401 = 716, so 19.16 s. The int product fits up to index 271181.
    t.seconds = 12.0 + (index * 7919 % 2401) / 100.0;  // 12.00 to 36.00 s
    // Semitone steps above 180 Hz, 0 to 59 of them, so pitches repeat after 60 tracks. Index 1 is
    // 37 semitones up, about 1526 Hz.
    t.hz = 180.0 * std::pow(2.0, (index * 37 % 60) / 12.0);
    return t;
}

bool encodeTone(const QString& path, double hz, double seconds, QString* error) {
    Closer c;
    const QByteArray file = QFile::encodeName(path);
    int ret = avformat_alloc_output_context2(&c.format, nullptr, "mp2", file.constData());
    if (ret < 0 || !c.format) return fail(error, QStringLiteral("no MPEG audio muxer"), ret);
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!codec) return fail(error, QStringLiteral("no MPEG audio layer II encoder"));
    AVStream* stream = avformat_new_stream(c.format, nullptr);
    c.codec = avcodec_alloc_context3(codec);
    if (!stream || !c.codec) return fail(error, QStringLiteral("out of memory"));
    c.codec->sample_fmt = AV_SAMPLE_FMT_S16;
    c.codec->sample_rate = kRate;
    c.codec->bit_rate = kBitRate;
    av_channel_layout_default(&c.codec->ch_layout, 1);
    // Timestamps count samples, which lets the loop below use the sample position as the frame's
    // pts.
    c.codec->time_base = AVRational{1, kRate};
    if ((ret = avcodec_open2(c.codec, codec, nullptr)) < 0)
        return fail(error, QStringLiteral("encoder"), ret);
    avcodec_parameters_from_context(stream->codecpar, c.codec);
    stream->time_base = c.codec->time_base;
    if ((ret = avio_open(&c.format->pb, file.constData(), AVIO_FLAG_WRITE)) < 0)
        return fail(error, path, ret);
    if ((ret = avformat_write_header(c.format, nullptr)) < 0)
        return fail(error, QStringLiteral("header"), ret);

    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    // The encoder sets its frame size when opened, so this cannot be read earlier. The frame's
    // format, layout and sample count must in turn be set before its buffer is allocated.
    const int frameSize = c.codec->frame_size;
    c.frame->format = c.codec->sample_fmt;
    c.frame->sample_rate = kRate;
    c.frame->nb_samples = frameSize;
    av_channel_layout_copy(&c.frame->ch_layout, &c.codec->ch_layout);
    if ((ret = av_frame_get_buffer(c.frame, 0)) < 0)
        return fail(error, QStringLiteral("frame"), ret);
    const auto total = static_cast<std::int64_t>(seconds * kRate);
    const double edge = 0.01 * kRate;  // 10 ms in and out
    for (std::int64_t at = 0; at < total; at += frameSize) {
        // The encoder may still hold a reference to the last buffer; this gives the frame one of
        // its own before the samples are overwritten.
        av_frame_make_writable(c.frame);
        auto* samples = reinterpret_cast<std::int16_t*>(c.frame->data[0]);
        // Below frameSize only in a last, partial frame. With 1152-sample frames, 12.5 s is 600000
        // samples: 520 full frames and one of 960.
        const int n = static_cast<int>(std::min<std::int64_t>(frameSize, total - at));
        for (int i = 0; i < frameSize; ++i) {
            const std::int64_t k = at + i;
            // The gain rises over the first 480 samples (0 at sample 0, 0.5 at 240) and falls
            // likewise at the end, so the tone starts and stops without a click. Samples past the
            // tone's end are silent.
            const double gain = i < n ? std::min({1.0, static_cast<double>(k) / edge,
                                                  static_cast<double>(total - k) / edge})
                                      : 0.0;
            // The phase comes from the position in the whole track, not in the frame, so the sine
            // runs on unbroken across frames. The peak of 9000 stays well within 16 bits.
            samples[i] =
                static_cast<std::int16_t>(9000 * gain * std::sin(2 * M_PI * hz * k / kRate));
        }
        c.frame->nb_samples = n;
        c.frame->pts = at;
        if ((ret = writePackets(c, stream, c.frame)) < 0)
            return fail(error, QStringLiteral("encoding"), ret);
    }
    // A null frame drains the packets the encoder still holds; it must come before the trailer.
    if ((ret = writePackets(c, stream, nullptr)) < 0)
        return fail(error, QStringLiteral("encoding"), ret);
    if ((ret = av_write_trailer(c.format)) < 0) return fail(error, QStringLiteral("trailer"), ret);
    return true;
}

std::vector<Track> ensureTracks(const QString& folder, int count, QString* error) {
    std::vector<Track> tracks(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        tracks[i] = trackPlan(i);
        tracks[i].path =
            QDir(folder).filePath(QStringLiteral("track-%1.mp2").arg(i + 1, 4, 10, QChar(u'0')));
    }
    QFile manifest(QDir(folder).filePath(kManifest));
    // A longer manifest also serves a smaller count, since a track's plan depends on its index
    // alone: one with 2000 lines answers a request for 500.
    if (manifest.open(QIODevice::ReadOnly) &&
        manifest.readAll().count('\n') >= static_cast<qsizetype>(count)) {
        return tracks;
    }
    manifest.close();
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("cannot make ") + folder;
        return {};
    }
    std::atomic<int> next{0};
    std::mutex failed;
    QString firstError;
    // hardware_concurrency() may return 0 when it cannot tell; the clamp makes that one worker.
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // The atomic increment hands each index to one worker, so no two write the same file,
            // and the planned tracks are only read here.
            for (int i = next++; i < count; i = next++) {
                QString why;
                if (!encodeTone(tracks[i].path, tracks[i].hz, tracks[i].seconds, &why)) {
                    std::lock_guard lock(failed);
                    // Keeps the first failure recorded; the workers still go on through the
                    // remaining indices.
                    if (firstError.isEmpty())
                        firstError = tracks[i].path + QStringLiteral(": ") + why;
                }
            }
        });
    }
    // After the joins no worker can touch firstError, so it is read without the lock.
    for (std::thread& t : threads) t.join();
    if (!firstError.isEmpty()) {
        if (error) *error = firstError;
        return {};
    }
    // QSaveFile puts the manifest in place only at commit(), so an interrupted write does not
    // leave a partial list under its name.
    QSaveFile list(QDir(folder).filePath(kManifest));
    if (!list.open(QIODevice::WriteOnly)) {
        if (error) *error = list.errorString();
        return {};
    }
    QTextStream out(&list);
    for (const Track& t : tracks) out << t.path << '\t' << t.seconds << '\t' << t.hz << '\n';
    // The text stream has its own buffer, which must reach the file before the commit.
    out.flush();
    if (!list.commit()) {
        if (error) *error = list.errorString();
        return {};
    }
    return tracks;
}

}  // namespace soak
