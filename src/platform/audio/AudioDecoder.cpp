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
#include "platform/media/SoundEnd.h"

namespace {

constexpr int kPhaseShift = 10;
// Output frames a seek's restart lies before its frame at least: the resampler's filter
// reaches 16 source samples back (32 taps), so that its output there is the straight
// decode's again.
constexpr std::int64_t kSettleFrames = 128;
// The widest grid a restart is put on (output frames): rates whose phases repeat only further
// apart than this restart off the grid, within a sample of the straight decode's phase.
constexpr std::int64_t kWidestGrid = 8192;
// Source samples a lossy codec decodes before a restart: an MP3 frame's data may begin up to
// 511 bytes back (six frames of a 32 kbit/s stream at 48 kHz) and its transform overlaps the
// frame before; AAC and Vorbis overlap the block before (Vorbis's blocks reach 8192 samples);
// Opus states its own (80 ms). Fourteen MP3 frames cost a fraction of a millisecond.
constexpr std::int64_t kLossyPreRoll = 16384;
// Seeks a restart may take to land before its point, each further back, on a stream whose
// seeking lands after it.
constexpr int kLandingAttempts = 3;
// Decoded frames without a time skipped while placing a seek before it is taken as landed.
constexpr int kUntimedFramesAtMost = 64;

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
    decoder_ = decoder;
    if (!openCodec()) return false;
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
    if (!packet_ || !frame_) return false;
    const int common = std::gcd(sourceRate_, outputRate_);
    if (outputRate_ / common <= kWidestGrid) {
        gridSource_ = sourceRate_ / common;
        gridOutput_ = outputRate_ / common;
    }
    choosePreRoll();
    // The length the file states, then where its sound ends, decoded from its last packets;
    // the reading goes back to the start for the play.
    statedDuration_ = duration_ = platform::media::statedSeconds(format_, stream_, duration_);
    std::int64_t soundEnd = AV_NOPTS_VALUE;
    if (platform::media::measuresSoundEnd(format_, stream_, duration_)) {
        soundEnd = platform::media::soundEndTimestamp(format_, stream_, duration_);
        if (!rewind()) return false;
    }
    readStart();
    duration_ = platform::media::soundLength(duration_, format_, stream_, originTs_, soundEnd);
    lengthFromBitRate_ = platform::media::lengthEstimated(format_, stream_);
    if (lengthFromBitRate_) statedDuration_ = duration_;
    return true;
}

bool AudioDecoder::cutShort() const {
    return platform::media::cutShort(statedDuration_, duration_);
}

// Back to the stream's start after the open read its last packets: the first read then
// begins where a fresh open's does, the codec's priming included.
bool AudioDecoder::rewind() {
    const AVStream* st = format_->streams[stream_];
    const std::int64_t start =
        st->start_time != AV_NOPTS_VALUE ? std::min<std::int64_t>(0, st->start_time) : 0;
    int rc = av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = av_seek_frame(format_, stream_, start, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    if (rc < 0) {
        error_ = QStringLiteral("the stream cannot go back to its start");
        return false;
    }
    return true;
}

bool AudioDecoder::openCodec() {
    avcodec_free_context(&codec_);
    codec_ = avcodec_alloc_context3(decoder_);
    if (!codec_ || avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0) {
        error_ = QStringLiteral("codec set-up failed");
        avcodec_free_context(&codec_);
        return false;
    }
    // The frames' times then follow the codec's dropped priming (an MP3's encoder delay), so
    // that a frame's time places it among a straight decode's frames.
    codec_->pkt_timebase = format_->streams[stream_]->time_base;
    if (const int rc = avcodec_open2(codec_, decoder_, nullptr); rc < 0) {
        error_ = avError(rc);
        avcodec_free_context(&codec_);
        return false;
    }
    return true;
}

void AudioDecoder::choosePreRoll() {
    const AVCodecDescriptor* kind = avcodec_descriptor_get(codec_->codec_id);
    const AVCodecParameters* par = format_->streams[stream_]->codecpar;
    // A lossless codec's frames stand alone (PCM, FLAC, ALAC).
    if (kind && (kind->props & AV_CODEC_PROP_LOSSLESS) && !(kind->props & AV_CODEC_PROP_LOSSY)) {
        preRoll_ = 0;
        return;
    }
    preRoll_ = std::max<std::int64_t>(kLossyPreRoll, par->seek_preroll);
}

void AudioDecoder::readStart() {
    // The first frame is decoded now and kept for the first read: its time is where the
    // straight decode begins.
    firstPacketTs_ = AV_NOPTS_VALUE;
    const int got = receive();
    if (got > 0 && frame_->best_effort_timestamp != AV_NOPTS_VALUE) {
        originTs_ = frame_->best_effort_timestamp;
        timed_ = true;
    }
    takeReceived(got);  // an error is the first read's to tell
    if (!timed_ || firstPacketTs_ == AV_NOPTS_VALUE) firstPacketTs_ = originTs_;
    firstPacketTs_ = std::min(firstPacketTs_, originTs_);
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
    statedDuration_ = duration_;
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

// Converts a decoded frame from its sample `skip` on (all of the resampler's tail for none)
// and keeps what lies from a seek's target on.
bool AudioDecoder::convert(AVFrame* frame, int skip) {
    const int in = frame ? frame->nb_samples - skip : 0;
    const int maxOut = swr_get_out_samples(swr_, in);
    if (maxOut <= 0) return true;
    const uint8_t** planes = frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr;
    if (frame && skip > 0) {
        const auto format = AVSampleFormat(frame->format);
        const bool planar = av_sample_fmt_is_planar(format);
        const int channels = frame->ch_layout.nb_channels;
        const std::size_t offset = std::size_t(skip) *
                                   std::size_t(av_get_bytes_per_sample(format)) *
                                   std::size_t(planar ? 1 : channels);
        skipPlanes_.resize(std::size_t(planar ? channels : 1));
        for (std::size_t c = 0; c < skipPlanes_.size(); ++c)
            skipPlanes_[c] = frame->extended_data[c] + offset;
        planes = skipPlanes_.data();
    }
    convertBuf_.resize(std::size_t(maxOut) * convertChannels_);
    uint8_t* outPlanes[1] = {reinterpret_cast<uint8_t*>(convertBuf_.data())};
    const int got = swr_convert(swr_, outPlanes, maxOut, planes, in);
    if (got < 0) return false;
    // Drop what lies before a seek target, counting in output frames.
    std::int64_t start = position_ + std::int64_t((pending_.size() - pendingOffset_) / 2);
    int drop = 0;
    if (dropUntil_ > start) drop = int(std::min<std::int64_t>(dropUntil_ - start, got));
    if (pendingOffset_ > 0 && pendingOffset_ == pending_.size()) {
        pending_.clear();
        pendingOffset_ = 0;
    }
    const std::size_t at = pending_.size();
    pending_.resize(at + 2 * std::size_t(std::max(got - drop, 0)));
    float* out = pending_.data() + at;
    if (convertChannels_ == 1) {
        for (int n = drop; n < got; ++n, out += 2) out[0] = out[1] = convertBuf_[std::size_t(n)];
    } else {
        std::copy(convertBuf_.begin() + 2 * std::ptrdiff_t(drop),
                  convertBuf_.begin() + 2 * std::ptrdiff_t(got), out);
    }
    if (drop > 0) position_ += drop;
    return true;
}

int AudioDecoder::receive() {
    while (true) {
        int rc = avcodec_receive_frame(codec_, frame_);
        if (rc == 0) return 1;
        if (rc == AVERROR_EOF) return 0;
        if (rc != AVERROR(EAGAIN)) return -1;
        rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            if (rc == AVERROR_EXIT) return -1;     // timed out or cancelled
            avcodec_send_packet(codec_, nullptr);  // end of file: drain
            continue;
        }
        if (packet_->stream_index == stream_) {
            if (firstPacketTs_ == AV_NOPTS_VALUE)
                firstPacketTs_ = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : packet_->dts;
            rc = avcodec_send_packet(codec_, packet_);
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
                av_packet_unref(packet_);
                return -1;
            }
        }
        av_packet_unref(packet_);
    }
}

std::int64_t AudioDecoder::sourceSampleAt(std::int64_t timestamp) const {
    return av_rescale_q(timestamp - originTs_, format_->streams[stream_]->time_base,
                        {1, sourceRate_});
}

bool AudioDecoder::decodeMore() { return takeReceived(receive()); }

bool AudioDecoder::takeReceived(int got) {
    if (got < 0) return false;
    if (got == 0) {
        if (!flushed_) {
            flushed_ = true;
            convert(nullptr, 0);  // resampler tail
        }
        eof_ = true;
        return true;
    }
    const bool ok = take(frame_);
    av_frame_unref(frame_);
    return ok;
}

// One decoded frame: its samples before a restart point are dropped, the rest converted. The
// frames are counted from where the seek placed the first; a frame whose own time lies
// further off than half its length (a packet the codec could not decode) is placed anew.
bool AudioDecoder::take(AVFrame* frame) {
    const std::int64_t n = frame->nb_samples;
    if (timed_ && frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        const std::int64_t at = sourceSampleAt(frame->best_effort_timestamp);
        if (std::abs(at - nextSource_) * 2 > n) nextSource_ = at;
    }
    const auto skip = int(std::clamp<std::int64_t>(restartSource_ - nextSource_, 0, n));
    nextSource_ += n;
    if (skip == n) return true;
    return convert(frame, skip);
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
    const Restart wanted = restartBefore(frame);
    Restart restart = wanted;
    std::int64_t landed = 0;
    int got = 0;
    for (int attempt = 0; attempt < kLandingAttempts; ++attempt) {
        // Each further attempt starts a second further back.
        const std::int64_t from = wanted.source - preRoll_ - attempt * std::int64_t(sourceRate_);
        if (!seekStreamTo(from) || !resetDecoding(from <= 0)) return false;
        landed = std::max<std::int64_t>(from, 0);  // where a stream without times lands
        got = receivePlaced(landed);
        if (got <= 0 || landed <= wanted.source || from <= 0) break;
    }
    if (got < 0) return false;
    // Landed after the restart point after all (a stream that seeks only roughly): the
    // decode starts at the first grid point it reached.
    if (landed > wanted.source) restart = restartFrom(landed);
    nextSource_ = landed;
    restartSource_ = restart.source;
    position_ = restart.output;
    dropUntil_ = frame;
    if (got == 0) {
        eof_ = flushed_ = true;
    } else {
        const bool ok = take(frame_);
        av_frame_unref(frame_);
        if (!ok) return false;
    }
    // Decode until the target frame is the next one handed out.
    while (pending_.empty() && !eof_)
        if (!decodeMore()) return false;
    if (pending_.empty()) position_ = frame;  // the target lies beyond the end
    dropUntil_ = -1;
    return true;
}

AudioDecoder::Restart AudioDecoder::restartBefore(std::int64_t frame) const {
    const std::int64_t early = std::max<std::int64_t>(0, frame - kSettleFrames);
    Restart r;
    if (gridOutput_ > 0) {
        const std::int64_t steps = early / gridOutput_;
        r.output = steps * gridOutput_;
        r.source = steps * gridSource_;
    } else {
        r.source = av_rescale(early, sourceRate_, outputRate_);
        r.output = av_rescale(r.source, outputRate_, sourceRate_);
    }
    return r;
}

AudioDecoder::Restart AudioDecoder::restartFrom(std::int64_t source) const {
    Restart r;
    if (gridOutput_ > 0) {
        const std::int64_t steps = (source + gridSource_ - 1) / gridSource_;
        r.source = steps * gridSource_;
        r.output = steps * gridOutput_;
    } else {
        r.source = source;
        r.output = av_rescale(source, outputRate_, sourceRate_);
    }
    return r;
}

// Puts the stream on its packet at or before source sample `source` (the file's first
// packet, priming included, for a point at or before the start).
bool AudioDecoder::seekStreamTo(std::int64_t source) {
    const AVStream* st = format_->streams[stream_];
    std::int64_t ts = firstPacketTs_ != AV_NOPTS_VALUE ? firstPacketTs_ : 0;
    if (source > 0)
        ts = std::max(ts, originTs_ + av_rescale_q(source, {1, sourceRate_}, st->time_base));
    armTimeout(15000);
    int rc = av_seek_frame(format_, stream_, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = av_seek_frame(format_, stream_, ts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    return rc >= 0;
}

// A decode from the file's start begins on a codec as the open made it: a flushed one may
// decode the first frames (an AAC encoder's priming) otherwise than a fresh one.
bool AudioDecoder::resetDecoding(bool fromStart) {
    if (fromStart) {
        if (!openCodec()) return false;
    } else {
        avcodec_flush_buffers(codec_);
    }
    swr_init(swr_);  // drops the resampler's delay line
    pending_.clear();
    pendingOffset_ = 0;
    eof_ = flushed_ = false;
    return true;
}

int AudioDecoder::receivePlaced(std::int64_t& source) {
    for (int untimed = 0;; ++untimed) {
        const int got = receive();
        if (got <= 0) return got;
        if (timed_ && frame_->best_effort_timestamp != AV_NOPTS_VALUE) {
            source = sourceSampleAt(frame_->best_effort_timestamp);
            return 1;
        }
        // A stream without times is taken to have landed where it was sent; frames without
        // a time on a timed stream come before the first that has one.
        if (!timed_ || untimed >= kUntimedFramesAtMost) return 1;
        av_frame_unref(frame_);
    }
}
