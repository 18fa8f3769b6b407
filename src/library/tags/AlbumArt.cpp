#include "library/tags/AlbumArt.h"

#include <QDir>
#include <QFileInfo>

#include "core/CatchAll.h"
#include "library/tags/AlbumArtThread.h"
#include "library/tags/FLACMetadata.h"
#include "library/tags/ID3Tag.h"
#include "library/tags/MP4Atoms.h"
#include "library/tags/ReadTagsMod.h"

namespace ReadTagsMod {
namespace {

bool kindIs(const QString& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (kind.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The picture embedded in the file's tags, by its kind; null when there is none.
QImage embeddedArtwork(const QString& path) {
    const QString kind = fileKind(path);
    QString format;
    QByteArray data;
    if (kindIs(kind, {"mp3", "aif", "aiff", "aifc"}))
        data = readID3Artwork(path, &format);
    else if (kindIs(kind, {"m4a", "m4p", "mp4", "m4v"}))
        data = readMP4Artwork(path, &format);
    else if (kindIs(kind, {"flac"}))
        data = readFLACArtwork(path, &format);
    if (data.isEmpty()) return {};
    return decodeArtwork(data, format);
}

// The extension in every mix of letter case, all small letters first: an extension is
// matched whatever its case, as on the file systems the program's users come from.
QStringList caseSpellings(const char* ext) {
    const QString small = QString::fromLatin1(ext);
    QStringList spellings;
    for (int mask = 0; mask < (1 << small.size()); ++mask) {
        QString s = small;
        for (qsizetype i = 0; i < s.size(); ++i)
            if (mask & (1 << i)) s[i] = s[i].toUpper();
        spellings.append(s);
    }
    return spellings;
}

// An image file beside the media file with its name and the extension jpg, png or gif.
// found is set when such a file exists, even when it holds no readable picture.
QImage imageBeside(const QFileInfo& media, bool& found) {
    const QString base = media.absolutePath() + QLatin1Char('/') + media.completeBaseName() + '.';
    for (const char* ext : {"jpg", "png", "gif"}) {
        for (const QString& suffix : caseSpellings(ext)) {
            const QString candidate = base + suffix;
            if (!QFileInfo::exists(candidate)) continue;  // follows a symbolic link
            found = true;
            return QImage(candidate);
        }
    }
    found = false;
    return {};
}

}  // namespace

QImage decodeArtwork(const QByteArray& data, const QString& mimeType) {
    if (mimeType.compare(QLatin1String("image/jpeg"), Qt::CaseInsensitive) == 0)
        return QImage::fromData(data, "JPEG");
    if (mimeType.compare(QLatin1String("image/png"), Qt::CaseInsensitive) == 0)
        return QImage::fromData(data, "PNG");
    return {};
}

QImage albumArtAsPicture(const QString& path) {
    return catchAll(
        "ReadTagsMod.albumArtAsPicture",
        [&]() -> QImage {
            const QFileInfo media(path);
            if (path.isEmpty() || !media.exists()) return {};
            // There is no music library here to ask first, so the tags come first.
            if (QImage embedded = embeddedArtwork(path); !embedded.isNull()) return embedded;
            bool besideExists = false;
            QImage beside = imageBeside(media, besideExists);
            if (besideExists) return beside;

            AlbumArtThreads& threads = AlbumArtThreads::instance();
            const QString key = media.absoluteFilePath();
            const auto arrived = threads.find(key);
            QImage thumbnail = arrived ? arrived->image() : QImage();
            threads.sweep();
            if (!thumbnail.isNull()) return thumbnail;
            threads.request(key);
            return {};
        },
        QImage());
}

QImage albumArtAsPictureArrivedFromShell(const QString& path) {
    return catchAll(
        "ReadTagsMod.albumArtAsPictureArrivedFromShell",
        [&]() -> QImage {
            if (path.isEmpty()) return {};
            const auto request =
                AlbumArtThreads::instance().find(QFileInfo(path).absoluteFilePath());
            return request ? request->image() : QImage();
        },
        QImage());
}

void killThreads() { AlbumArtThreads::instance().killAll(); }

}  // namespace ReadTagsMod
