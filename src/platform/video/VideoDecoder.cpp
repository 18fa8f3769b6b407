#include "platform/video/VideoDecoder.h"

#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>

#include "platform/audio/AudioErrors.h"
#include "platform/media/MediaInput.h"
#include "platform/video/VideoFrameSink.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {
// A clock this far before the picture on screen is a jump back (a seek or a loop wrap); the
// sound's position may wobble by a block or so, which is not.
constexpr double kBackTolerance = 0.1;
// A clock this far beyond the newest decoded picture is faster reached by seeking.
constexpr double kSeekAhead = 1.0;
// A picture this close before its time is shown now rather than after one more wait.
constexpr double kEarly = 0.004;
constexpr auto kMaxWait = std::chrono::milliseconds(10);
}  // namespace

struct VideoDecoderContext {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    double frameDuration = 0.04;
    double lastPts = -1;
    bool flushing = false;
    bool eof = false;

    ~VideoDecoderContext() {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

struct Picture {
    AVFrame* frame = nullptr;
    double pts = 0;
};

void freePicture(Picture& p) { av_frame_free(&p.frame); }

// The next picture of the stream; false at its end (or on an error that ends it).
bool decodeNext(VideoDecoderContext& c, Picture& out) {
    while (!c.eof) {
        int rc = avcodec_receive_frame(c.codec, c.frame);
        if (rc == 0) {
            double pts = c.lastPts < 0 ? 0 : c.lastPts + c.frameDuration;
            if (c.frame->best_effort_timestamp != AV_NOPTS_VALUE)
                pts = double(c.frame->best_effort_timestamp) * c.timeBase;
            c.lastPts = pts;
            out.frame = av_frame_alloc();
            if (!out.frame) {
                av_frame_unref(c.frame);
                c.eof = true;
                return false;
            }
            av_frame_move_ref(out.frame, c.frame);
            out.pts = pts;
            return true;
        }
        if (rc != AVERROR(EAGAIN)) {  // the end, after the decoder was drained, or an error
            c.eof = true;
            return false;
        }
        if (c.flushing) {
            c.eof = true;
            return false;
        }
        rc = av_read_frame(c.format, c.packet);
        if (rc < 0) {
            // End of the file: drain the pictures the decoder still holds.
            c.flushing = true;
            avcodec_send_packet(c.codec, nullptr);
            continue;
        }
        if (c.packet->stream_index == c.stream) avcodec_send_packet(c.codec, c.packet);
        av_packet_unref(c.packet);
    }
    return false;
}
}  // namespace

VideoDecoder::~VideoDecoder() { stop(); }

namespace {

// The file's first video stream opened for decoding; none when it has no video it can
// decode.
std::unique_ptr<VideoDecoderContext> openVideo(const QString& path) {
    auto c = std::make_unique<VideoDecoderContext>();
    if (!platform::media::openInput(&c->format, path)) return nullptr;
    if (avformat_find_stream_info(c->format, nullptr) < 0) return nullptr;
    for (unsigned i = 0; i < c->format->nb_streams; ++i) {
        const AVStream* s = c->format->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(s->disposition & AV_DISPOSITION_ATTACHED_PIC) && s->codecpar->width > 0 &&
            s->codecpar->height > 0) {
            c->stream = int(i);
            break;
        }
    }
    if (c->stream < 0) return nullptr;
    AVStream* st = c->format->streams[c->stream];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return nullptr;
    c->codec = avcodec_alloc_context3(codec);
    if (!c->codec || avcodec_parameters_to_context(c->codec, st->codecpar) < 0) return nullptr;
    c->codec->thread_count = 2;
    if (avcodec_open2(c->codec, codec, nullptr) < 0) return nullptr;
    c->packet = av_packet_alloc();
    c->frame = av_frame_alloc();
    if (!c->packet || !c->frame) return nullptr;
    // Only the video stream's packets are wanted; the sound has its own reader.
    for (unsigned i = 0; i < c->format->nb_streams; ++i)
        if (int(i) != c->stream) c->format->streams[i]->discard = AVDISCARD_ALL;
    c->timeBase = av_q2d(st->time_base);
    const AVRational fps = av_guess_frame_rate(c->format, st, nullptr);
    if (fps.num > 0 && fps.den > 0) c->frameDuration = av_q2d(av_inv_q(fps));
    return c;
}

}  // namespace

bool VideoDecoder::start(const QString& path, VideoFrameSink* sink, Clock clock) {
    stop();
    if (!QFileInfo(path).isFile()) return false;
    {
        std::lock_guard lock(sinkMutex_);
        sink_ = sink;
    }
    clock_ = std::move(clock);
    quit_.store(false);
    presented_.store(0);
    lastShown_.store(-1);
    seeks_.store(0);
    width_.store(0);
    height_.store(0);
    opening_.store(Opening::Pending);
    thread_ = std::thread([this, path] {
        audioerrors::guarded("VideoDecoder.run", [&] {
            const std::unique_ptr<VideoDecoderContext> c = openVideo(path);
            if (!c) {
                opening_.store(Opening::Failed);
                return;
            }
            const AVCodecParameters* par = c->format->streams[c->stream]->codecpar;
            width_.store(par->width);
            height_.store(par->height);
            opening_.store(Opening::Opened);
            run(*c);
        });
    });
    return true;
}

void VideoDecoder::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(waitMutex_);
        quit_.store(true);
    }
    wake_.notify_all();
    thread_.join();
    // Pictures were shown only from an opened movie.
    if (opening_.load() != Opening::Opened) return;
    std::lock_guard lock(sinkMutex_);
    if (sink_) sink_->clearFrames();
}

void VideoDecoder::setSink(VideoFrameSink* sink) {
    std::lock_guard lock(sinkMutex_);
    sink_ = sink;
}

void VideoDecoder::run(VideoDecoderContext& c) {
    std::deque<Picture> queue;
    const auto clearQueue = [&] {
        for (Picture& p : queue) freePicture(p);
        queue.clear();
    };
    const auto dropLate = [&](double t) {
        // Of the pictures due by now, only the newest is worth showing.
        while (queue.size() >= 2 && queue[1].pts <= t) {
            freePicture(queue.front());
            queue.pop_front();
        }
    };
    double shown = -1;      // time of the picture on screen; -1 none since the start or a seek
    bool anyShown = false;  // the first picture is shown at once, even before its time

    while (!quit_.load()) {
        double t = clock_ ? clock_() : 0;
        if (!(t >= 0)) t = 0;  // also NaN

        const double newest = std::max({0.0, shown, queue.empty() ? 0.0 : queue.back().pts});
        const bool jumpedBack = shown >= 0 && t + kBackTolerance < shown;
        const bool farAhead = !c.eof && t > newest + kSeekAhead;
        if (jumpedBack || farAhead) {
            // Back to the key picture at or before the clock; decoding on from there drops
            // what lies before it, so the picture shown next is the one at the clock.
            clearQueue();
            const auto ts = std::int64_t(std::floor(t / c.timeBase));
            if (av_seek_frame(c.format, c.stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
                av_seek_frame(c.format, c.stream, ts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
            avcodec_flush_buffers(c.codec);
            c.flushing = c.eof = false;
            c.lastPts = -1;
            shown = -1;
            seeks_.fetch_add(1);
        }

        // Decode until a picture lies beyond the clock, or enough wait ahead.
        while (!quit_.load() && !c.eof &&
               (int(queue.size()) < kQueuedFrames || queue.back().pts <= t)) {
            Picture p;
            if (!decodeNext(c, p)) break;
            queue.push_back(p);
            dropLate(t);
        }
        dropLate(t);

        if (!queue.empty() && (queue.front().pts <= t + kEarly || !anyShown)) {
            Picture p = queue.front();
            queue.pop_front();
            AVFrame* f = p.frame;
            QImage image(f->width, f->height, QImage::Format_RGB32);
            c.sws = sws_getCachedContext(c.sws, f->width, f->height, AVPixelFormat(f->format),
                                         f->width, f->height, AV_PIX_FMT_RGB32, SWS_BILINEAR,
                                         nullptr, nullptr, nullptr);
            if (c.sws && !image.isNull()) {
                std::uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
                int dstStride[4] = {int(image.bytesPerLine()), 0, 0, 0};
                sws_scale(c.sws, f->data, f->linesize, 0, f->height, dst, dstStride);
                {
                    std::lock_guard lock(sinkMutex_);
                    if (sink_) sink_->presentFrame(image, p.pts);
                }
                shown = p.pts;
                anyShown = true;
                lastShown_.store(p.pts);
                presented_.fetch_add(1);
            }
            freePicture(p);
            continue;  // the next one may be due as well
        }

        // Wait for the next picture's time (the clock may move at any rate, or stand).
        auto wait = kMaxWait;
        if (!queue.empty()) {
            const auto untilNext = std::chrono::milliseconds(
                std::max<long long>(1, std::llround((queue.front().pts - t) * 1000)));
            wait = std::min(wait, untilNext);
        }
        std::unique_lock lock(waitMutex_);
        wake_.wait_for(lock, wait, [this] { return quit_.load(); });
    }
    clearQueue();
}
