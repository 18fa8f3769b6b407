#include "platform/media/MediaInput.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <cstring>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

namespace platform::media {

bool isRegularFile(const QString& path, QString* why) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (why) *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    if (why)
        *why = S_ISDIR(st.st_mode) ? QStringLiteral("a folder, not a media file")
                                   : QStringLiteral("not a regular file");
    return false;
}

bool openInput(AVFormatContext** format, const QString& path, QString* error) {
    QString why;
    if (!isRegularFile(path, &why)) {
        avformat_free_context(*format);
        *format = nullptr;
        if (error) *error = why;
        return false;
    }
    // The "file:" prefix keeps a name such as "concat:..." or "http..." from being read as
    // another protocol; the whitelist keeps playlist formats from opening anything else.
    const QByteArray url = QByteArrayLiteral("file:") + path.toUtf8();
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int rc = avformat_open_input(format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (rc >= 0) return true;
    *format = nullptr;  // freed by avformat_open_input
    if (error) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        *error = QString::fromUtf8(text);
    }
    return false;
}

}  // namespace platform::media
