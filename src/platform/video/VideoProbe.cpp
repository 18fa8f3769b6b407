/*
 * Opens the file, has FFmpeg identify its streams and takes the first real video stream with a
 * positive width and height, passing over one without.
 */
#include "platform/video/VideoProbe.h"

#include "platform/media/MediaInput.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace videoprobe {

QSize pictureSize(const QString& path) {
    AVFormatContext* format = nullptr;
    if (!platform::media::openInput(&format, path)) return {};
    QSize size;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            const AVStream* s = format->streams[i];
            if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
            if (s->disposition & AV_DISPOSITION_ATTACHED_PIC) continue;
            if (s->codecpar->width > 0 && s->codecpar->height > 0) {
                size = QSize(s->codecpar->width, s->codecpar->height);
                break;
            }
        }
    }
    // Reached when the stream search fails too, so an opened input is closed on either path.
    avformat_close_input(&format);
    return size;
}

}  // namespace videoprobe
