#include "platform/audio/AudioDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/media/MediaInput.h"

namespace {

constexpr int kPhaseShift = 10;

}  // namespace

// The one conversion of a deck to the engine's rate, set here rather than left to the
// library's defaults of the day. Measured for 44.1 to 48 kHz: flat (0.000 dB) to 18 kHz,
// -0.5 dB at 20 kHz, products of tones up to 18 kHz below -96 dB; for 96 to 48 kHz flat to
// 20 kHz (-0.04 dB) with aliases of 30 and 40 kHz tones below -106 dB. A 16- or 24-tap filter
// costs little less and lets 18 kHz tones image at -25 and -44 dB: not broadcast quality.
void AudioDecoder::setResamplerQuality(SwrContext* swr, int inRate, int outRate) {
    av_opt_set_int(swr, "filter_size", 32, 0);
    av_opt_set_int(swr, "phase_shift", kPhaseShift, 0);
    av_opt_set_int(swr, "linear_interp", AudioDecoder::resamplerInterpolates(inRate, outRate), 0);
    av_opt_set_int(swr, "exact_rational", 1, 0);
    av_opt_set_double(swr, "cutoff", 0.97, 0);
    av_opt_set_int(swr, "filter_type", SWR_FILTER_TYPE_KAISER, 0);
    av_opt_set_int(swr, "kaiser_beta", 9, 0);
}

namespace {

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

QString avError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return QString::fromUtf8(buf);
}

}  // namespace

bool AudioDecoder::resamplerInterpolates(int inRate, int outRate) {
    // With exact phases (the filter bank holds one phase for every output position, where the
    // rates' ratio reduces to at most 2^kPhaseShift output steps) every output falls on a
    // phase of its own, and interpolating between two phases would run the filter twice for
    // the same samples. Other ratios fall between phases and are interpolated.
    if (inRate <= 0 || outRate <= 0) return true;
    return outRate / std::gcd(inRate, outRate) > (1 << kPhaseShift);
}

AudioDecoder::AudioDecoder() = default;

AudioDecoder::~AudioDecoder() {
    swr_free(&swr_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

int AudioDecoder::interruptCallback(void* opaque) {
    auto* self = static_cast<AudioDecoder*>(opaque);
    if (self->cancel_ && self->cancel_->load(std::memory_order_relaxed)) return 1;
    return self->deadlineNs_ != 0 && nowNs() > self->deadlineNs_ ? 1 : 0;
}

void AudioDecoder::armTimeout(int timeoutMs) {
    deadlineNs_ = timeoutMs > 0 ? nowNs() + std::int64_t(timeoutMs) * 1000000 : 0;
}

bool AudioDecoder::open(const QString& path, int outputRate, int timeoutMs,
                        const std::atomic<bool>* cancel) {
    outputRate_ = outputRate;
    cancel_ = cancel;
    armTimeout(timeoutMs);
    format_ = avformat_alloc_context();
    if (!format_) return false;
    format_->interrupt_callback.callback = &AudioDecoder::interruptCallback;
    format_->interrupt_callback.opaque = this;
    if (!platform::media::openInput(&format_, path, &error_)) return false;
    int rc = 0;
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) {
        error_ = avError(rc);
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) {
        if (silenceForPictures_ && openSilence()) return true;
        error_ = QStringLiteral("no audio stream");
        return false;
    }
    AVStream* st = format_->streams[stream_];
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        const AVCodecParameters* par = format_->streams[i]->codecpar;
        if (pictureSize_.isEmpty() && par->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(format_->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC) && par->width > 0 &&
            par->height > 0)
            pictureSize_ = QSize(par->width, par->height);
        if (int(i) != stream_) format_->streams[i]->discard = AVDISCARD_ALL;
    }
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, st->codecpar) < 0) {
        error_ = QStringLiteral("codec set-up failed");
        avcodec_free_context(&codec_);
        return false;
    }
    if ((rc = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        error_ = avError(rc);
        avcodec_free_context(&codec_);
        return false;
    }
    sourceChannels_ = codec_->ch_layout.nb_channels;
    sourceRate_ = codec_->sample_rate;
    if (sourceChannels_ < 1 || sourceRate_ < 1) {
        error_ = QStringLiteral("no channels");
        avcodec_free_context(&codec_);
        return false;
    }
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        duration_ = st->duration * av_q2d(st->time_base);
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        containerDuration_ = double(format_->duration) / AV_TIME_BASE;
    if (duration_ <= 0) duration_ = containerDuration_;

    convertChannels_ = sourceChannels_ == 1 ? 1 : 2;
    AVChannelLayout outLayout{};
    av_channel_layout_default(&outLayout, convertChannels_);
    // Zeroed first: the copy below frees what the layout it writes into holds, and an
    // uninitialised one would hand it a stray pointer.
    AVChannelLayout inLayout{};
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, sourceChannels_);
    else
        av_channel_layout_copy(&inLayout, &codec_->ch_layout);
    rc = swr_alloc_set_opts2(&swr_, &outLayout, AV_SAMPLE_FMT_FLT, outputRate_, &inLayout,
                             codec_->sample_fmt, sourceRate_, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (rc >= 0) setResamplerQuality(swr_, sourceRate_, outputRate_);
    if (rc < 0 || swr_init(swr_) < 0) {
        error_ = QStringLiteral("resampler set-up failed");
        avcodec_free_context(&codec_);
        return false;
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    return packet_ && frame_;
}

bool AudioDecoder::openSilence() {
    double length = 0;
    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        const AVStream* st = format_->streams[i];
        const AVCodecParameters* par = st->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_VIDEO ||
            (st->disposition & AV_DISPOSITION_ATTACHED_PIC) || par->width <= 0 || par->height <= 0)
            continue;
        pictureSize_ = QSize(par->width, par->height);
        if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
            length = double(st->duration) * av_q2d(st->time_base);
        break;
    }
    if (pictureSize_.isEmpty()) return false;
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        containerDuration_ = double(format_->duration) / AV_TIME_BASE;
    duration_ = length > 0 ? length : containerDuration_;
    if (duration_ <= 0) {
        pictureSize_ = QSize();
        return false;
    }
    sourceChannels_ = kOutputChannels;
    sourceRate_ = outputRate_;
    silentFrames_ = std::llround(duration_ * outputRate_);
    // The pictures are read by their own decoder; nothing more is read here.
    avformat_close_input(&format_);
    return true;
}

int AudioDecoder::readSilence(float* out, int maxFrames) {
    const int n = int(std::clamp<std::int64_t>(silentFrames_ - position_, 0, maxFrames));
    std::fill_n(out, std::size_t(n) * kOutputChannels, 0.0f);
    position_ += n;
    return n;
}

bool AudioDecoder::convert(AVFrame* frame) {
    const int maxOut = swr_get_out_samples(swr_, frame ? frame->nb_samples : 0);
    if (maxOut <= 0) return true;
    convertBuf_.resize(std::size_t(maxOut) * convertChannels_);
    uint8_t* outPlanes[1] = {reinterpret_cast<uint8_t*>(convertBuf_.data())};
    const int got = swr_convert(swr_, outPlanes, maxOut,
                                frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                frame ? frame->nb_samples : 0);
    if (got < 0) return false;
    // Drop what lies before a seek target, counting in output frames.
    std::int64_t start = position_ + std::int64_t((pending_.size() - pendingOffset_) / 2);
    int skip = 0;
    if (dropUntil_ > start) skip = int(std::min<std::int64_t>(dropUntil_ - start, got));
    if (pendingOffset_ > 0 && pendingOffset_ == pending_.size()) {
        pending_.clear();
        pendingOffset_ = 0;
    }
    const std::size_t at = pending_.size();
    pending_.resize(at + 2 * std::size_t(std::max(got - skip, 0)));
    float* out = pending_.data() + at;
    if (convertChannels_ == 1) {
        for (int n = skip; n < got; ++n, out += 2) out[0] = out[1] = convertBuf_[std::size_t(n)];
    } else {
        std::copy(convertBuf_.begin() + 2 * std::ptrdiff_t(skip),
                  convertBuf_.begin() + 2 * std::ptrdiff_t(got), out);
    }
    if (skip > 0) position_ += skip;
    return true;
}

bool AudioDecoder::decodeMore() {
    while (true) {
        int rc = avcodec_receive_frame(codec_, frame_);
        if (rc == 0) {
            if (dropUntil_ >= 0 && frame_->best_effort_timestamp != AV_NOPTS_VALUE &&
                position_ < 0) {
                // First frame after a seek: its time fixes our output position.
                const AVRational tb = format_->streams[stream_]->time_base;
                position_ = av_rescale_q(frame_->best_effort_timestamp, tb, {1, outputRate_});
            } else if (position_ < 0) {
                position_ = 0;
            }
            const bool ok = convert(frame_);
            av_frame_unref(frame_);
            return ok;
        }
        if (rc == AVERROR_EOF) {
            if (!flushed_) {
                flushed_ = true;
                if (position_ < 0) position_ = 0;
                convert(nullptr);  // resampler tail
                eof_ = true;
                return true;
            }
            eof_ = true;
            return true;
        }
        if (rc != AVERROR(EAGAIN)) return false;
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            if (rc == AVERROR_EXIT) return false;  // timed out or cancelled
            avcodec_send_packet(codec_, nullptr);  // end of file: drain
            continue;
        }
        if (packet_->stream_index == stream_) {
            rc = avcodec_send_packet(codec_, packet_);
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
                av_packet_unref(packet_);
                return false;
            }
        }
        av_packet_unref(packet_);
    }
}

int AudioDecoder::read(float* out, int maxFrames) {
    if (silent()) return readSilence(out, maxFrames);
    if (!codec_) return -1;
    int written = 0;
    while (written < maxFrames) {
        const std::size_t avail = (pending_.size() - pendingOffset_) / 2;
        if (avail > 0) {
            const int n = int(std::min<std::size_t>(avail, std::size_t(maxFrames - written)));
            std::memcpy(out + std::size_t(written) * 2, pending_.data() + pendingOffset_,
                        std::size_t(n) * 2 * sizeof(float));
            pendingOffset_ += std::size_t(n) * 2;
            written += n;
            position_ += n;
            continue;
        }
        pending_.clear();
        pendingOffset_ = 0;
        if (eof_) break;
        armTimeout(15000);
        if (!decodeMore()) return written > 0 ? written : -1;
    }
    return written;
}

bool AudioDecoder::seek(std::int64_t frame) {
    if (silent()) {
        position_ = std::clamp<std::int64_t>(frame, 0, silentFrames_);
        return true;
    }
    if (!codec_) return false;
    if (frame < 0) frame = 0;
    const AVStream* st = format_->streams[stream_];
    const std::int64_t ts = av_rescale_q(frame, {1, outputRate_}, st->time_base);
    armTimeout(15000);
    int rc = av_seek_frame(format_, stream_, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = av_seek_frame(format_, stream_, ts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    if (rc < 0) return false;
    avcodec_flush_buffers(codec_);
    swr_init(swr_);  // drops the resampler's delay line
    pending_.clear();
    pendingOffset_ = 0;
    eof_ = flushed_ = false;
    position_ = -1;  // fixed by the first decoded frame
    dropUntil_ = frame;
    // Decode until the target frame is the next one handed out.
    while (position_ < 0 || (pending_.empty() && !eof_)) {
        if (!decodeMore()) return false;
        if (eof_) break;
    }
    if (position_ < 0) position_ = frame;
    if (position_ < frame && pending_.empty()) position_ = frame;  // target beyond the end
    dropUntil_ = -1;
    return true;
}
