#include "platform/media/SoundEnd.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform::media {

namespace {
// How far before the stated end the reading starts, and how many packets it reads at most (a
// container that cannot seek near its end would otherwise be read whole).
constexpr double kTailSeconds = 3;
constexpr int kTailPacketsAtMost = 4000;
// Packets read after a seek to learn whether the file holds any from there on.
constexpr int kLookPacketsAtMost = 64;
// The halvings of the search for the last stretch with packets (enough for days of sound).
constexpr int kSearchStepsAtMost = 40;
// The chunks of a WAV file looked through for its data chunk.
constexpr int kRiffChunksAtMost = 64;

// A decoder of the stream for the reading, freed with it.
struct TailCodec {
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    explicit TailCodec(const AVStream* st) {
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        if (!codec) return;
        context = avcodec_alloc_context3(codec);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (!context || !packet || !frame ||
            avcodec_parameters_to_context(context, st->codecpar) < 0) {
            release();
            return;
        }
        context->pkt_timebase = st->time_base;
        if (avcodec_open2(context, codec, nullptr) < 0) release();
    }
    ~TailCodec() { release(); }
    TailCodec(const TailCodec&) = delete;
    TailCodec& operator=(const TailCodec&) = delete;
    bool usable() const { return context != nullptr; }
    void release() {
        avcodec_free_context(&context);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

// What a reading from a point to the end of the file found.
struct Tail {
    int packets = 0;                           // of the stream
    std::int64_t lastPacket = AV_NOPTS_VALUE;  // the time of the last one
    std::int64_t end = AV_NOPTS_VALUE;         // the end of the last frame decoded
    bool complete = false;  // it read to the file's end (or to where a play stops)
};

// Takes the frames the codec has ready; false when it failed (a play stops there too).
bool takeFrames(TailCodec& c, const AVStream* st, Tail& tail) {
    while (true) {
        const int rc = avcodec_receive_frame(c.context, c.frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return false;
        std::int64_t at = c.frame->best_effort_timestamp;
        if (at == AV_NOPTS_VALUE) at = tail.end;  // an untimed frame follows the one before
        const int rate = c.frame->sample_rate > 0 ? c.frame->sample_rate : c.context->sample_rate;
        if (at != AV_NOPTS_VALUE && rate > 0)
            tail.end = at + av_rescale_q(c.frame->nb_samples, {1, rate}, st->time_base);
        av_frame_unref(c.frame);
    }
}

// Decodes from `from` to the end of the file as a play does: a packet the codec refuses as
// invalid is passed over, any other codec error ends the sound there.
Tail decodeTail(AVFormatContext* format, int stream, TailCodec& c, std::int64_t from) {
    Tail tail;
    avcodec_flush_buffers(c.context);
    if (av_seek_frame(format, stream, from, AVSEEK_FLAG_BACKWARD) < 0) return tail;
    const AVStream* st = format->streams[stream];
    for (int n = 0; n < kTailPacketsAtMost; ++n) {
        const int rc = av_read_frame(format, c.packet);
        if (rc == AVERROR_EXIT) return tail;  // timed out or cancelled: nothing is known
        if (rc < 0) {
            avcodec_send_packet(c.context, nullptr);  // the end of the file: drain
            takeFrames(c, st, tail);
            tail.complete = true;
            return tail;
        }
        if (c.packet->stream_index == stream) {
            ++tail.packets;
            if (c.packet->pts != AV_NOPTS_VALUE) tail.lastPacket = c.packet->pts;
            const int sent = avcodec_send_packet(c.context, c.packet);
            const bool refused = sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA;
            if (refused || !takeFrames(c, st, tail)) {
                av_packet_unref(c.packet);
                tail.complete = true;
                return tail;
            }
        }
        av_packet_unref(c.packet);
    }
    return tail;
}

// Whether a seek to `ts` finds a packet of the stream from there on.
bool holdsPacketsFrom(AVFormatContext* format, int stream, AVPacket* packet, std::int64_t ts) {
    if (av_seek_frame(format, stream, ts, AVSEEK_FLAG_BACKWARD) < 0) return false;
    for (int n = 0; n < kLookPacketsAtMost; ++n) {
        if (av_read_frame(format, packet) < 0) return false;
        const bool ours = packet->stream_index == stream;
        av_packet_unref(packet);
        if (ours) return true;
    }
    return false;
}

// A point within `tail` before the last packets of a file that holds packets from `start` on
// but none from `beyond` on: the halving search between the two.
std::int64_t lastStretchWithPackets(AVFormatContext* format, int stream, AVPacket* packet,
                                    std::int64_t start, std::int64_t beyond, std::int64_t tail) {
    std::int64_t holds = start;
    for (int step = 0; step < kSearchStepsAtMost && beyond - holds > tail; ++step) {
        const std::int64_t middle = holds + (beyond - holds) / 2;
        if (holdsPacketsFrom(format, stream, packet, middle))
            holds = middle;
        else
            beyond = middle;
    }
    return holds;
}

// The size the data chunk of a RIFF WAVE file states; 0 when it gives none (a writer that
// streams it leaves 0 or all ones).
std::int64_t riffDataSize(AVIOContext* io) {
    if (avio_seek(io, 0, SEEK_SET) < 0) return 0;
    if (avio_rl32(io) != MKTAG('R', 'I', 'F', 'F')) return 0;
    avio_rl32(io);
    if (avio_rl32(io) != MKTAG('W', 'A', 'V', 'E')) return 0;
    for (int chunk = 0; chunk < kRiffChunksAtMost && !avio_feof(io); ++chunk) {
        const unsigned tag = avio_rl32(io);
        const std::int64_t size = avio_rl32(io);
        if (tag == MKTAG('d', 'a', 't', 'a')) return size == 0xFFFFFFFF ? 0 : size;
        if (avio_skip(io, size + (size & 1)) < 0) return 0;
    }
    return 0;
}

// An Ogg file states no length: its length is read from its last page, where its data ends.
bool statesItsLength(const AVFormatContext* format) {
    return !format->iformat || std::strcmp(format->iformat->name, "ogg") != 0;
}

// Sound whose every frame takes the same bytes, lossless: PCM.
bool isPcm(const AVCodecParameters* par) {
    const AVCodecDescriptor* codec = avcodec_descriptor_get(par->codec_id);
    return codec && (codec->props & AV_CODEC_PROP_LOSSLESS) &&
           av_get_exact_bits_per_sample(par->codec_id) > 0;
}

}  // namespace

double statedSeconds(AVFormatContext* format, int stream, double read) {
    const AVCodecParameters* par = format->streams[stream]->codecpar;
    const bool pcm = isPcm(par);
    if (!format->pb || !format->iformat || std::strcmp(format->iformat->name, "wav") != 0 || !pcm ||
        par->block_align <= 0 || par->sample_rate <= 0)
        return read;
    const std::int64_t at = avio_tell(format->pb);
    const std::int64_t size = riffDataSize(format->pb);
    avio_seek(format->pb, at, SEEK_SET);
    if (size <= 0) return read;
    return double(size / par->block_align) / par->sample_rate;
}

bool lengthEstimated(const AVFormatContext* format, int stream) {
    return format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE &&
           !isPcm(format->streams[stream]->codecpar);
}

bool measuresSoundEnd(const AVFormatContext* format, int stream, double statedSeconds) {
    const AVStream* st = format->streams[stream];
    return statedSeconds > 0 && st->codecpar->sample_rate > 0 && st->time_base.num > 0 &&
           statesItsLength(format);
}

std::int64_t soundEndTimestamp(AVFormatContext* format, int stream, double statedSeconds) {
    if (!measuresSoundEnd(format, stream, statedSeconds)) return AV_NOPTS_VALUE;
    const AVStream* st = format->streams[stream];
    TailCodec codec(st);
    if (!codec.usable()) return AV_NOPTS_VALUE;
    const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const AVRational seconds{1, 1000};
    const std::int64_t stated =
        start + av_rescale_q(std::int64_t(statedSeconds * 1000), seconds, st->time_base);
    const std::int64_t tail =
        av_rescale_q(std::int64_t(kTailSeconds * 1000), seconds, st->time_base);
    std::int64_t from = std::max(start, stated - tail);
    Tail found = decodeTail(format, stream, codec, from);
    if (found.packets == 0 && from > start) {
        // Nothing near the stated end: the data stops earlier.
        from = lastStretchWithPackets(format, stream, codec.packet, start, from, tail);
        found = decodeTail(format, stream, codec, from);
    }
    if (found.complete && found.end == AV_NOPTS_VALUE && found.lastPacket != AV_NOPTS_VALUE &&
        found.lastPacket > start) {
        // Its last packets alone decode to nothing (a codec that needs the frames before them,
        // a seek that put the reading on the file's last frame).
        found = decodeTail(format, stream, codec, std::max(start, found.lastPacket - tail));
    }
    return found.complete ? found.end : AV_NOPTS_VALUE;
}

double soundLength(double stated, AVFormatContext* format, int stream, std::int64_t origin,
                   std::int64_t end) {
    if (end == AV_NOPTS_VALUE || !(stated > 0)) return stated;
    const double sound = double(end - origin) * av_q2d(format->streams[stream]->time_base);
    if (cutShort(stated, sound)) return sound;
    const bool mp3 = format->streams[stream]->codecpar->codec_id == AV_CODEC_ID_MP3;
    if (mp3 && sound > 0 && sound < stated) return sound;
    return stated;
}

}  // namespace platform::media
