/*
 * Opens a file, reads its stream facts and closes it again, filling one result on the way. Lengths
 * come from the container first and from the audio stream second. For a file without moving
 * pictures, the stated length is then checked against the place where the sound really ends.
 */
#include "platform/media/MediaProbe.h"

#include <QFileInfo>

#include "platform/media/MediaInput.h"
#include "platform/media/SoundEnd.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace platform::media {
namespace {

// FFmpeg calls this during blocking reads; a non-zero answer aborts them.
int stopAsked(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

}  // namespace

ProbeResult probe(const QString& path, const std::atomic<bool>* stop) {
    ProbeResult result;
    // Allocated here, not by the open, so that the interrupt callback already works while the file
    // is being opened.
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) return result;
    if (stop) {
        ctx->interrupt_callback.callback = &stopAsked;
        ctx->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(stop);
    }
    // On failure openInput has already freed the context, so there is nothing to close.
    if (!openInput(&ctx, QFileInfo(path).absoluteFilePath())) return result;
    if (avformat_find_stream_info(ctx, nullptr) < 0) {
        avformat_close_input(&ctx);
        return result;
    }
    result.opened = true;
    if (ctx->duration != AV_NOPTS_VALUE && ctx->duration > 0) {
        result.durationSeconds = static_cast<double>(ctx->duration) / AV_TIME_BASE;
    }
    result.totalBitRate = ctx->bit_rate > 0 ? ctx->bit_rate : 0;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const auto type = ctx->streams[i]->codecpar->codec_type;
        // Cover art is also a video stream; the attached-picture flag keeps a song with a cover
        // from counting as a movie.
        if (type == AVMEDIA_TYPE_VIDEO &&
            !(ctx->streams[i]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            result.hasVideo = true;
        }
    }
    const int best = av_find_best_stream(ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (best >= 0) {
        const AVStream* stream = ctx->streams[best];
        result.hasAudio = true;
        result.audioBitRate = stream->codecpar->bit_rate > 0 ? stream->codecpar->bit_rate : 0;
        result.sampleRate = stream->codecpar->sample_rate;
        result.channels = stream->codecpar->ch_layout.nb_channels;
        // Stream durations count in the stream's own time base: 441000 ticks of 1/44100 s give 10
        // s.
        if (result.durationSeconds <= 0 && stream->duration != AV_NOPTS_VALUE &&
            stream->duration > 0) {
            result.durationSeconds =
                static_cast<double>(stream->duration) * av_q2d(stream->time_base);
        }
        // A file of sound alone lasts as long as its sound, as the players hand it out; a
        // movie as long as its pictures.
        if (!result.hasVideo) {
            const std::int64_t origin =
                stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
            // The header is read before soundEndTimestamp, which leaves the demuxer near the end
            // of the file; only the close follows.
            const double stated = statedSeconds(ctx, best, result.durationSeconds);
            result.durationSeconds =
                soundLength(stated, ctx, best, origin, soundEndTimestamp(ctx, best, stated));
        }
    }
    avformat_close_input(&ctx);
    return result;
}

}  // namespace platform::media
