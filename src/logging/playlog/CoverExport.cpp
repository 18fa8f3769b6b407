#include "logging/playlog/CoverExport.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "library/tags/AlbumArt.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "logging/playlog/NowPlayingOutputs.h"
#include "logging/playlog/PlayLogHost.h"
#include "platform/Seam.h"
#include "platform/files/FolderMaking.h"

namespace {

constexpr int kMaxWidth = 600;
constexpr int kQuality = 80;

QImage limited(const QImage& picture) {
    if (picture.width() <= kMaxWidth) return picture;
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(kMaxWidth, kMaxWidth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void writeBlank(const QString& path) {
    QImage blank(5, 5, QImage::Format_RGB32);
    blank.fill(Qt::black);
    playlog::replaceJpeg(path, blank, 25);
}

}  // namespace

QImage CoverExport::pictureOf(zuDb& db, std::int64_t record, bool nowPlaying) {
    if (nowPlaying) return Seam<PlayLogHost>::get().nowPlayingArtwork();
    const QFileInfo file = db.getSongFile(record, 0, false);
    if (file.filePath().isEmpty() || !file.isFile()) return {};
    return ReadTagsMod::albumArtAsPicture(file.absoluteFilePath());
}

QString CoverExport::saveCover(zuDb& db, std::int64_t record, bool nowPlaying) {
    if (record < 1) return {};
    const QString id = db.UniqueID(record, 0);
    QString name = arts_.value(id);
    const bool known = arts_.contains(id);
    if (known && !nowPlaying) return name;
    bool tookNumber = false;
    if (!known) {
        artIdx_ = artIdx_ + 1 > kNames ? 1 : artIdx_ + 1;
        name = QStringLiteral("cover%1.jpg").arg(artIdx_);
        tookNumber = true;
    }

    const QString logs = encodedecode::logsFolder();
    const QDir logsDir(logs);
    QString coverTarget;
    if (!logs.isEmpty() && logsDir.exists()) {
        if (platform::makeFolders(logsDir.filePath(QStringLiteral("Artwork"))))
            coverTarget = logsDir.filePath(QStringLiteral("Artwork/") + name);
    }
    const QString nowPlayingTarget = !logs.isEmpty() && logsDir.exists()
                                         ? logsDir.filePath(QStringLiteral("NowPlaying.jpg"))
                                         : QString();

    const QImage picture = limited(pictureOf(db, record, nowPlaying));
    bool saved = !picture.isNull() && (!coverTarget.isEmpty() || !nowPlayingTarget.isEmpty());
    if (saved && !coverTarget.isEmpty() && tookNumber)
        saved = playlog::replaceJpeg(coverTarget, picture, kQuality, playlog::FailuresOf::folder);
    if (saved && nowPlaying && !nowPlayingTarget.isEmpty()) {
        saved = playlog::replaceJpeg(nowPlayingTarget, picture, kQuality);
        if (saved) artworkPathForNotification = QUrl::fromLocalFile(nowPlayingTarget).toString();
    }
    if (!saved) {
        if (tookNumber) artIdx_ = artIdx_ - 1;
        if (nowPlaying && !nowPlayingTarget.isEmpty()) writeBlank(nowPlayingTarget);
        return {};
    }
    for (auto it = arts_.begin(); it != arts_.end();)
        it = it.value() == name ? arts_.erase(it) : std::next(it);
    arts_.insert(id, name);
    return name;
}

namespace Logging {

CoverExport& coverExport() {
    static CoverExport run;
    return run;
}

QString saveCover(std::int64_t record, std::int64_t row) {
    if (record < 1 || !zuDbMod::hasZuData()) return {};
    return coverExport().saveCover(zuDbMod::zuData(), record, row == -1);
}

QString iTunesLinkShareAd(const QString& artist, const QString& album) {
    return catchAll(
        "Logging.iTunesLinkShareAd",
        [&] {
            auto clean = [](const QString& text) {
                QString part = text.section(u'&', 0, 0);
                part.remove(u' ');
                return QString::fromLatin1(QUrl::toPercentEncoding(part));
            };
            QString path = clean(artist);
            if (!album.isEmpty()) path += u'/' + clean(album);
            const QString link =
                QStringLiteral("https://itunes.apple.com/WebObjects/MZContentLink.woa/wa/link") +
                QStringLiteral("?path=") + path + QStringLiteral("&at=7qz2Rk");
            return QStringLiteral("<a href=\"") + link +
                   QStringLiteral(
                       "\" target=\"itunes_store\" style=\"margin-top:6px;display:"
                       "inline-block;overflow:hidden;background:url(") +
                   QStringLiteral(
                       "https://linkmaker.itunes.apple.com/assets/shared/badges/en-us/"
                       "itunes-sm.svg") +
                   QStringLiteral(") no-repeat;width:44px;height:15px;\"></a>");
        },
        QString());
}

}  // namespace Logging
