#include "platform/media/SoundEnd.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
#include <libavutil/intreadwrite.h>
}

namespace platform::media {

namespace {
// How far before the stated end the reading starts, and how many packets it reads at most (a
// container that cannot seek near its end would otherwise be read whole).
constexpr double kTailSeconds = 3;
constexpr int kTailPacketsAtMost = 4000;
// Ends further short than this are a file cut short, not an encoder's padding.
constexpr double kPaddingAtMostSeconds = 1;

// The samples the packet's side data tells the codec to drop at its end.
std::int64_t droppedAtEnd(const AVPacket* packet) {
    std::size_t size = 0;
    const uint8_t* data = av_packet_get_side_data(packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    return data && size >= 8 ? std::int64_t(AV_RL32(data + 4)) : 0;
}
}  // namespace

bool measuresSoundEnd(const AVFormatContext* format, int stream) {
    return format->streams[stream]->codecpar->codec_id == AV_CODEC_ID_MP3;
}

std::int64_t soundEndTimestamp(AVFormatContext* format, int stream) {
    if (!measuresSoundEnd(format, stream)) return AV_NOPTS_VALUE;
    const AVStream* st = format->streams[stream];
    if (st->duration == AV_NOPTS_VALUE || st->duration <= 0 || st->codecpar->sample_rate <= 0)
        return AV_NOPTS_VALUE;
    const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const std::int64_t tail =
        av_rescale_q(std::int64_t(kTailSeconds * 1000), {1, 1000}, st->time_base);
    const std::int64_t from = std::max(start, start + st->duration - tail);
    if (av_seek_frame(format, stream, from, AVSEEK_FLAG_BACKWARD) < 0) return AV_NOPTS_VALUE;
    AVPacket* packet = av_packet_alloc();
    if (!packet) return AV_NOPTS_VALUE;
    std::int64_t end = AV_NOPTS_VALUE;
    bool reachedEnd = false;
    for (int n = 0; n < kTailPacketsAtMost; ++n) {
        const int rc = av_read_frame(format, packet);
        if (rc == AVERROR_EOF) {
            reachedEnd = true;
            break;
        }
        if (rc < 0) break;
        // Only a packet whose codec drops samples at its end (the encoder's padding) marks
        // where the sound ends short of the stated length: elsewhere the packets' times are
        // not precise enough to measure it by.
        if (packet->stream_index == stream && packet->pts != AV_NOPTS_VALUE) {
            const std::int64_t dropped = droppedAtEnd(packet);
            end = dropped > 0
                      ? packet->pts + packet->duration -
                            av_rescale_q(dropped, {1, st->codecpar->sample_rate}, st->time_base)
                      : AV_NOPTS_VALUE;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return reachedEnd ? end : AV_NOPTS_VALUE;
}

double soundLength(double stated, AVFormatContext* format, int stream, std::int64_t origin,
                   std::int64_t end) {
    if (end == AV_NOPTS_VALUE || !(stated > 0)) return stated;
    const double sound = double(end - origin) * av_q2d(format->streams[stream]->time_base);
    if (sound > 0 && sound < stated && stated - sound < kPaddingAtMostSeconds) return sound;
    return stated;
}

}  // namespace platform::media
