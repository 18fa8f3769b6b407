/*
 * Gives records their cover names and hands the pictures to the background writer, remembering
 * which write stands behind each name. saveCover finds or assigns a name and starts the writes
 * through writeCover and writeNowPlaying, whose callbacks come back to coverWritten and
 * nowPlayingSettled. A failed write that is still the current one schedules one run of the
 * registered page rewrites, during which saveCover answers only from what it already holds. The
 * run's own export also keeps an atomic flag for readers on other threads.
 */
#include "logging/playlog/CoverExport.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <utility>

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

// Whether the run's export last wrote "NowPlaying.jpg" for the track on air: read by the web
// command server's thread, which serves the file.
std::atomic<bool> nowPlayingCurrent{false};

// Only the width is tested: 1200 x 800 becomes 600 x 600, while 500 x 900 passes unchanged. A null
// picture has width 0 and passes too, so saveCover can still test for it.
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

// The track on air takes the host's artwork, whatever the record; other records take the art
// inside their song file. A null picture means no cover.
QImage CoverExport::pictureOf(zuDb& db, std::int64_t record, bool nowPlaying) {
    if (nowPlaying) return Seam<PlayLogHost>::get().nowPlayingArtwork();
    const QFileInfo file = db.getSongFile(record, 0, false);
    if (file.filePath().isEmpty() || !file.isFile()) return {};
    return ReadTagsMod::albumArtAsPicture(file.absoluteFilePath());
}

// The name's picture is still the record's: on its way, or on disk as it was written (a file
// removed or written over since, by hand or by another program, is not).
bool CoverExport::stillHeld(const QString& id, const QString& name, const QString& path) const {
    const auto it = stored_.constFind(name);
    // No entry means that no write was started or that the last one failed; another ID means that
    // the name has since gone to another record.
    if (it == stored_.cend() || it->id != id) return false;
    // A write on its way counts as held, so a second export of the record does not start it again.
    if (!it->onDisk) return true;
    const QFileInfo file(path);
    return file.isFile() && file.size() == it->size && file.lastModified() == it->modified;
}

QString CoverExport::saveCover(zuDb& db, std::int64_t record, bool nowPlaying) {
    if (record < 1) return {};
    const QString id = db.UniqueID(record, 0);
    // Answering here, before nowPlaying_ is reset below, lets a page be made again without losing
    // the state of the picture on air.
    if (nowPlaying && rewriting_)
        return nowPlaying_ && nowPlaying_->id == id && (!nowPlaying_->settled || nowPlaying_->ok)
                   ? nowPlaying_->name
                   : QString();
    const QString logs = encodedecode::logsFolder();
    const QDir logsDir(logs);
    const bool haveLogs = !logs.isEmpty() && logsDir.exists();
    QString name = arts_.value(id);
    const bool known = arts_.contains(id);
    const bool held =
        known && stillHeld(id, name, logsDir.filePath(QStringLiteral("Artwork/") + name));
    // The track on air goes on even with its cover held, because "NowPlaying.jpg" still has to be
    // written for it.
    if (held && !nowPlaying) return name;
    if (rewriting_) return {};
    // The earlier track's state goes before anything below can fail, so a track without art never
    // passes off the old picture as its own.
    if (nowPlaying) setNowPlaying(nullptr);
    bool tookNumber = false;
    if (!known) {
        // After 39 comes 40, and after 40 comes 1 again.
        artIdx_ = artIdx_ + 1 > kNames ? 1 : artIdx_ + 1;
        name = QStringLiteral("cover%1.jpg").arg(artIdx_);
        tookNumber = true;
    }

    QString coverTarget;
    if (haveLogs && platform::makeFolders(logsDir.filePath(QStringLiteral("Artwork"))))
        coverTarget = logsDir.filePath(QStringLiteral("Artwork/") + name);
    const QString nowPlayingTarget =
        haveLogs ? logsDir.filePath(QStringLiteral("NowPlaying.jpg")) : QString();

    const QImage picture = limited(pictureOf(db, record, nowPlaying));
    bool saved = !picture.isNull() && (!coverTarget.isEmpty() || !nowPlayingTarget.isEmpty());
    // A known name whose file is gone or changed is written again under the same name.
    // (Where no application runs, the write is made at once and its failure known here.)
    if (saved && !coverTarget.isEmpty() && !held)
        saved = writeCover(coverTarget, id, name, picture) && stored_.contains(name);
    // writeNowPlaying returns true only with nowPlaying_ set, which the dereference after it
    // relies on.
    if (saved && nowPlaying && !nowPlayingTarget.isEmpty())
        saved = writeNowPlaying(nowPlayingTarget, id, name, picture) &&
                (!nowPlaying_->settled || nowPlaying_->ok);
    if (!saved) {
        // The number is given back for the next new record: a failed 1 leaves 0, and the next try
        // takes 1 again.
        if (tookNumber) artIdx_ = artIdx_ - 1;
        if (nowPlaying && !nowPlayingTarget.isEmpty()) writeBlank(nowPlayingTarget);
        return {};
    }
    // Every earlier holder of the name is dropped first, so that one name never stands for two
    // records.
    for (auto it = arts_.begin(); it != arts_.end();)
        it = it.value() == name ? arts_.erase(it) : std::next(it);
    arts_.insert(id, name);
    return name;
}

bool CoverExport::writeCover(const QString& path, const QString& id, const QString& name,
                             const QImage& picture) {
    const std::uint64_t write = ++writes_;
    // The entry must exist before the write starts, because the callback may run inside
    // replaceJpeg and looks it up by name and write number.
    stored_.insert(name, Stored{id, false, {}, -1, write});
    // Becomes null when the export is destroyed, so a late callback does not touch it.
    const QPointer<QObject> alive = alive_.get();
    if (playlog::replaceJpeg(path, picture, kQuality, playlog::FailuresOf::folder,
                             [this, alive, path, name, write](bool ok) {
                                 if (alive) coverWritten(path, name, write, ok);
                             }))
        return true;
    // Nothing was handed over and no callback will come; left in place, the entry would count as
    // on its way for good.
    stored_.remove(name);
    return false;
}

// The outcome of a cover's write: a later write under the name has the last word.
void CoverExport::coverWritten(const QString& path, const QString& name, std::uint64_t write,
                               bool ok) {
    const auto it = stored_.find(name);
    // If write 6 has replaced write 5 under the same name, the outcome of 5 finds 6 here and is
    // ignored.
    if (it == stored_.end() || it->write != write) return;
    if (ok) {
        const QFileInfo file(path);
        it->onDisk = true;
        it->modified = file.lastModified();
        it->size = file.size();
        return;
    }
    // The record keeps its name, written again at its next export; until then no page names it.
    stored_.erase(it);
    rewritePagesSoon();
}

bool CoverExport::writeNowPlaying(const QString& path, const QString& id, const QString& name,
                                  const QImage& picture) {
    // Shared with the callback, so those waiting on this write are answered even after another
    // track has replaced it in nowPlaying_.
    auto write = std::make_shared<NowPlayingWrite>();
    write->id = id;
    write->name = name;
    write->path = path;
    write->url = QUrl::fromLocalFile(path).toString();
    setNowPlaying(write);
    const QPointer<QObject> alive = alive_.get();
    const bool handedOver = playlog::replaceJpeg(
        path, picture, kQuality, playlog::FailuresOf::file, [this, alive, write](bool ok) {
            // The outcome is set and the waiting list emptied before the calls, so a callback that
            // asks again is answered at once instead of growing the list being walked.
            write->settled = true;
            write->ok = ok;
            for (const auto& then : std::exchange(write->waiting, {}))
                then(ok ? write->url : QString());
            if (alive) nowPlayingSettled(write, ok);
        });
    if (!handedOver) setNowPlaying(nullptr);
    return handedOver;
}

void CoverExport::setNowPlaying(std::shared_ptr<NowPlayingWrite> write) {
    nowPlaying_ = std::move(write);
    // Any change of track or write clears the flag; only a settled write that is still the current
    // one sets it again.
    if (this == &Logging::coverExport()) nowPlayingCurrent.store(false);
}

void CoverExport::nowPlayingSettled(const std::shared_ptr<NowPlayingWrite>& write, bool ok) {
    if (nowPlaying_ != write) return;
    if (this == &Logging::coverExport()) nowPlayingCurrent.store(ok);
    if (ok) {
        artworkPathForNotification = write->url;
        return;
    }
    artworkPathForNotification.clear();
    rewritePagesSoon();
}

void CoverExport::whenNowPlayingPictureSettled(std::function<void(const QString&)> then) {
    // The callback is kept with this write, so it hears of this track's picture even if the next
    // track starts meanwhile.
    if (nowPlaying_ && !nowPlaying_->settled)
        nowPlaying_->waiting.push_back(std::move(then));
    else
        then(nowPlaying_ && nowPlaying_->ok ? nowPlaying_->url : QString());
}

QString CoverExport::nowPlayingPictureOf(const QString& id) const {
    return nowPlaying_ && nowPlaying_->id == id && nowPlaying_->settled && nowPlaying_->ok
               ? nowPlaying_->path
               : QString();
}

// Failures come one by one from the writing thread: the pages are made again once, after
// those already told.
void CoverExport::rewritePagesSoon() {
    if (rewriteDue_) return;
    rewriteDue_ = true;
    // With alive_ as context, the call is dropped if the export is destroyed first.
    QTimer::singleShot(0, alive_.get(), [this] {
        // Cleared before the rewrites run, so a failure reported during them can schedule another
        // round.
        rewriteDue_ = false;
        rewriting_ = true;
        // A rewrite may add or remove watches, so a copy is walked and each watch is looked up in
        // the live list before it is called.
        const std::vector<Watch*> watches = watches_;
        for (Watch* watch : watches)
            if (std::find(watches_.begin(), watches_.end(), watch) != watches_.end())
                catchAll("Logging.rewritePages", [&] { watch->rewrite_(); });
        rewriting_ = false;
    });
}

CoverExport::Watch::Watch(CoverExport& covers, std::function<void()> rewrite)
    : covers_(covers), rewrite_(std::move(rewrite)) {
    // The watch is listed by its address and takes itself out when destroyed, so the export must
    // outlive it.
    covers_.watches_.push_back(this);
}

CoverExport::Watch::~Watch() { std::erase(covers_.watches_, this); }

namespace Logging {

CoverExport& coverExport() {
    static CoverExport run;
    return run;
}

bool nowPlayingPictureIsCurrent() { return nowPlayingCurrent.load(); }

QString saveCover(std::int64_t record, std::int64_t row) {
    if (record < 1 || !zuDbMod::hasZuData()) return {};
    return coverExport().saveCover(zuDbMod::zuData(), record, row == -1);
}

QString iTunesLinkShareAd(const QString& artist, const QString& album) {
    return catchAll(
        "Logging.iTunesLinkShareAd",
        [&] {
            // Keeps the text before the first "&" and drops spaces: "Sun & Moon" gives "Sun", "Big
            // Blue Sea" gives "BigBlueSea". Percent-encoding leaves no quote mark that could end
            // the href early.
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
