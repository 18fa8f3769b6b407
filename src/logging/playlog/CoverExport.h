#pragma once
// The cover pictures the pages show: each record gets one of 40 names cover1.jpg ..
// cover40.jpg in the Logs folder's "Artwork" folder, handed out in turn (a reused name drops
// its earlier holder), and the track on air is also written as "NowPlaying.jpg". Pictures
// wider than 600 pixels are stretched into 600 x 600; JPEG quality 80. Main thread only.
//
// The pictures are written on the writing thread, so a page is made while its picture's write
// is still on its way. A page names a record's cover only while its picture is on its way or
// on disk as written: after a write that failed, or with the file gone or changed since, the
// record's next export writes its picture again under its name, and until then no page names
// it. The pages that named a picture whose write failed are made again at once (the pages'
// writers watch for it) without the picture, as for a track without art.
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class zuDb;

class CoverExport {
  public:
    static constexpr int kNames = 40;

    // The record's cover name, or empty when it has no usable cover. `nowPlaying` takes the
    // picture of the main window's artwork view and writes "NowPlaying.jpg" too; its result
    // is then empty when that picture did not reach "NowPlaying.jpg".
    QString saveCover(zuDb& db, std::int64_t record, bool nowPlaying);

    // The file URL of the last "NowPlaying.jpg" written, for the notification; empty once a
    // write of it failed.
    QString artworkPathForNotification;

    const QHash<QString, QString>& names() const { return arts_; }

    // A new track goes on air: until its export, no now-playing picture is its own.
    void startNowPlaying() { setNowPlaying(nullptr); }
    // Calls `then` with the file URL of "NowPlaying.jpg" once the picture of the track on air
    // is written there, or with empty text when it has none or its write failed: at once when
    // no write of it is on its way.
    void whenNowPlayingPictureSettled(std::function<void(const QString& artwork)> then);
    // "NowPlaying.jpg" while it holds the picture written for the record of this unique ID;
    // empty while its write is on its way, after it failed, or when it is another track's.
    QString nowPlayingPictureOf(const QString& id) const;
    bool nowPlayingPictureOnItsWay() const { return nowPlaying_ && !nowPlaying_->settled; }

    // A page writer's watch: `rewrite` is called when a picture that pages may have named
    // could not be written. While it runs, the export writes nothing and names only pictures
    // on disk or on their way.
    class Watch {
      public:
        Watch(CoverExport& covers, std::function<void()> rewrite);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

      private:
        friend class CoverExport;
        CoverExport& covers_;
        std::function<void()> rewrite_;
    };

  private:
    struct Stored {
        QString id;
        bool onDisk = false;  // false while its write is on its way
        QDateTime modified;   // the file as written
        qint64 size = -1;
        std::uint64_t write = 0;
    };
    struct NowPlayingWrite {
        QString id;
        QString name;  // the record's cover name: the page's sign that it has a picture
        QString path, url;
        bool settled = false;
        bool ok = false;
        std::vector<std::function<void(const QString&)>> waiting;
    };

    QImage pictureOf(zuDb& db, std::int64_t record, bool nowPlaying);
    bool stillHeld(const QString& id, const QString& name, const QString& path) const;
    bool writeCover(const QString& path, const QString& id, const QString& name,
                    const QImage& picture);
    void coverWritten(const QString& path, const QString& name, std::uint64_t write, bool ok);
    bool writeNowPlaying(const QString& path, const QString& id, const QString& name,
                         const QImage& picture);
    void rewritePagesSoon();
    void setNowPlaying(std::shared_ptr<NowPlayingWrite> write);
    void nowPlayingSettled(const std::shared_ptr<NowPlayingWrite>& write, bool ok);

    QHash<QString, QString> arts_;   // unique ID -> cover name
    QHash<QString, Stored> stored_;  // cover name -> the write of its holder's picture
    std::shared_ptr<NowPlayingWrite> nowPlaying_;
    std::uint64_t writes_ = 0;
    int artIdx_ = 0;
    bool rewriting_ = false;
    bool rewriteDue_ = false;
    std::vector<Watch*> watches_;
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();  // callbacks' context
};

namespace Logging {

// The run's cover export: row -1 is the track on air, any other row a listed one.
QString saveCover(std::int64_t record, std::int64_t row);
CoverExport& coverExport();
// Any thread: the run's "NowPlaying.jpg" holds the picture written for the track on air.
bool nowPlayingPictureIsCurrent();

// A small store badge linking to a search for the artist and album.
QString iTunesLinkShareAd(const QString& artist, const QString& album);

}  // namespace Logging
