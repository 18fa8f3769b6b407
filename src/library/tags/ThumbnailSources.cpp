/*
 * Two independent routes lead to a preview picture, and the caller chooses between them, since
 * neither calls the other. The cache route hashes the file's URI into candidate paths and takes
 * the first picture whose time stamp does not contradict the file. The decoding route opens the
 * container with libavformat, tries an attached cover, and otherwise feeds packets to a decoder
 * until one frame comes out, which is converted to a QImage by hand. Both pass their result
 * through the same size limit and report any failure as a null image. No state is kept between
 * calls, and small owner structs release the FFmpeg objects on every return path.
 */
#include "library/tags/ThumbnailSources.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace ReadTagsMod {
namespace {

// Packets read at most while looking for a first video frame.
constexpr int kMaxPackets = 400;

// Only shrinks: 1920x1080 becomes 256x144, while a 100x80 picture is returned as it is. Null stays
// null, so callers need not check a failed conversion first.
QImage fitThumbnail(const QImage& image) {
    if (image.isNull()) return {};
    if (image.width() <= kThumbnailSize && image.height() <= kThumbnailSize) return image;
    return image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

inline uchar clamp8(int v) { return static_cast<uchar>(std::clamp(v, 0, 255)); }

// One YUV sample to RGB (ITU-R BT.601; `full` for the JPEG range).
inline QRgb yuvToRgb(int y, int u, int v, bool full) {
    // Chroma is stored with an offset of 128, so 128 in both means grey. The factors below are
    // scaled by 256; the added 128 rounds to nearest before the shift by 8.
    const int d = u - 128, e = v - 128;
    if (full) {
        const int c = 256 * y + 128;
        return qRgb(clamp8((c + 359 * e) >> 8), clamp8((c - 88 * d - 183 * e) >> 8),
                    clamp8((c + 454 * d) >> 8));
    }
    // Limited range puts black at 16 and white at 235: with neutral chroma, y = 235 gives 298 *
    // 219 + 128 = 65390, and shifted by 8 that is 255. Values outside the range overshoot and rely
    // on clamp8.
    const int c = 298 * (y - 16) + 128;
    return qRgb(clamp8((c + 409 * e) >> 8), clamp8((c - 100 * d - 208 * e) >> 8),
                clamp8((c + 516 * d) >> 8));
}

// A decoded frame as a picture, for the planar 8-bit YUV layouts and the common packed RGB
// ones; null for other pixel formats.
QImage frameToImage(const AVFrame* f) {
    const int w = f->width, h = f->height;
    if (w <= 0 || h <= 0) return {};
    const auto fmt = static_cast<AVPixelFormat>(f->format);
    // Shifts that turn a pixel position into a chroma position. With both at 1, pixel (5, 3) reads
    // chroma sample (2, 1); at 0 each pixel has its own.
    int sx = 0, sy = 0;
    bool full = false;
    switch (fmt) {
        case AV_PIX_FMT_YUVJ420P:
            full = true;
            [[fallthrough]];
        case AV_PIX_FMT_YUV420P:
            sx = sy = 1;
            break;
        case AV_PIX_FMT_YUVJ422P:
            full = true;
            [[fallthrough]];
        case AV_PIX_FMT_YUV422P:
            sx = 1;
            break;
        case AV_PIX_FMT_YUVJ444P:
            full = true;
            [[fallthrough]];
        case AV_PIX_FMT_YUV444P:
            break;
        case AV_PIX_FMT_RGB24:
        case AV_PIX_FMT_RGBA:
        case AV_PIX_FMT_GRAY8: {
            const QImage::Format qf = fmt == AV_PIX_FMT_RGB24  ? QImage::Format_RGB888
                                      : fmt == AV_PIX_FMT_RGBA ? QImage::Format_RGBA8888
                                                               : QImage::Format_Grayscale8;
            // This QImage only borrows the frame's buffer, which the caller unreferences right
            // after the conversion; copy() gives the result its own pixels.
            return QImage(f->data[0], w, h, f->linesize[0], qf).copy();
        }
        default:
            return {};
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Rows are reached through linesize because FFmpeg may pad them beyond the visible width.
        const uchar* Y = f->data[0] + y * f->linesize[0];
        const uchar* U = f->data[1] + (y >> sy) * f->linesize[1];
        const uchar* V = f->data[2] + (y >> sy) * f->linesize[2];
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = yuvToRgb(Y[x], U[x >> sx], V[x >> sx], full);
    }
    return image;
}

struct FormatCloser {
    AVFormatContext* ctx = nullptr;
    ~FormatCloser() {
        if (ctx) avformat_close_input(&ctx);
    }
};
struct CodecCloser {
    AVCodecContext* ctx = nullptr;
    ~CodecCloser() { avcodec_free_context(&ctx); }
};
struct PacketFrame {
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~PacketFrame() {
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

}  // namespace

QStringList thumbnailCachePaths(const QString& mediaFile) {
    // The hash covers the whole URI, so a relative path must be made absolute first or the name
    // would not match.
    const QString absolute = QFileInfo(mediaFile).absoluteFilePath();
    const QByteArray uri = QUrl::fromLocalFile(absolute).toEncoded();
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
        ".png";
    const QString root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                         QStringLiteral("/thumbnails/");
    return {root + "large/" + name, root + "normal/" + name};
}

QImage cachedThumbnail(const QString& mediaFile) {
    const QFileInfo media(mediaFile);
    if (!media.isFile()) return {};
    const qint64 mtime = media.lastModified().toSecsSinceEpoch();
    for (const QString& path : thumbnailCachePaths(mediaFile)) {
        if (!QFileInfo::exists(path)) continue;
        QImage image(path, "PNG");
        if (image.isNull()) continue;
        const QString stamp = image.text(QStringLiteral("Thumb::MTime"));
        // Compared in whole seconds. A stamp that is no number parses as 0 and so counts as a
        // mismatch for any file time other than 0.
        if (!stamp.isEmpty() && stamp.toLongLong() != mtime) continue;  // made for an older file
        return fitThumbnail(image);
    }
    return {};
}

QImage videoThumbnail(const QString& mediaFile, const std::atomic<bool>& cancel) {
    const QFileInfo info(mediaFile);
    if (!info.isFile()) return {};
    FormatCloser format;
    // Local files only: no name or playlist inside the file reaches another protocol.
    const QByteArray url = "file:" + info.absoluteFilePath().toUtf8();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&format.ctx, url.constData(), nullptr, &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed
    // whether or not opening succeeded.
    av_dict_free(&options);
    if (opened < 0) {
        format.ctx = nullptr;
        return {};
    }
    if (avformat_find_stream_info(format.ctx, nullptr) < 0) return {};
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format.ctx, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || codec == nullptr) return {};
    AVStream* stream = format.ctx->streams[index];

    // An audio file's cover comes as a stream of one picture: its bytes are an image file.
    if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) && stream->attached_pic.size > 0) {
        const QImage cover = QImage::fromData(stream->attached_pic.data, stream->attached_pic.size);
        // A cover that QImage cannot read is no failure yet: the stream still goes through the
        // decoder below.
        if (!cover.isNull()) return fitThumbnail(cover);
    }

    CodecCloser decoder;
    decoder.ctx = avcodec_alloc_context3(codec);
    if (!decoder.ctx || avcodec_parameters_to_context(decoder.ctx, stream->codecpar) < 0 ||
        avcodec_open2(decoder.ctx, codec, nullptr) < 0)
        return {};
    // Declared after the decoder and the format context, so it is destroyed before them.
    PacketFrame pf;
    if (!pf.packet || !pf.frame) return {};
    // Packets of other streams count towards the limit too, which bounds the work on a file whose
    // video starts late.
    for (int n = 0; n < kMaxPackets && !cancel.load(); ++n) {
        const int got = av_read_frame(format.ctx, pf.packet);
        const bool atEnd = got < 0;
        if (!atEnd && pf.packet->stream_index != index) {
            av_packet_unref(pf.packet);
            continue;
        }
        // A null packet at the end of the file switches the decoder to draining, so that a frame
        // it held back for reordering can still come out.
        const int sent = avcodec_send_packet(decoder.ctx, atEnd ? nullptr : pf.packet);
        av_packet_unref(pf.packet);
        // EAGAIN means that output is waiting to be fetched, so it goes on to the receive call;
        // after other errors the next packet is tried.
        if (sent < 0 && sent != AVERROR(EAGAIN) && !atEnd) continue;
        if (avcodec_receive_frame(decoder.ctx, pf.frame) == 0) {
            const QImage image = frameToImage(pf.frame);
            av_frame_unref(pf.frame);
            // The first decoded frame settles the result, even when its pixel format is
            // unsupported and the image is null.
            return fitThumbnail(image);
        }
        if (atEnd) break;
    }
    return {};
}

}  // namespace ReadTagsMod
