#pragma once
// The cover pictures the pages show: each record gets one of 40 names cover1.jpg ..
// cover40.jpg in the Logs folder's "Artwork" folder, handed out in turn (a reused name drops
// its earlier holder), and the track on air is also written as "NowPlaying.jpg". Pictures
// wider than 600 pixels are stretched into 600 x 600; JPEG quality 80. Main thread only.
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>

class zuDb;

class CoverExport {
  public:
    static constexpr int kNames = 40;

    // The record's cover name, or empty when it has no usable cover. `nowPlaying` takes the
    // picture of the main window's artwork view and writes "NowPlaying.jpg" too.
    QString saveCover(zuDb& db, std::int64_t record, bool nowPlaying);

    // The file URL of the last "NowPlaying.jpg" written, for the notification.
    QString artworkPathForNotification;

    const QHash<QString, QString>& names() const { return arts_; }

  private:
    QImage pictureOf(zuDb& db, std::int64_t record, bool nowPlaying);

    QHash<QString, QString> arts_;  // unique ID -> cover name
    int artIdx_ = 0;
};

namespace Logging {

// The run's cover export: row -1 is the track on air, any other row a listed one.
QString saveCover(std::int64_t record, std::int64_t row);
CoverExport& coverExport();

// A small store badge linking to a search for the artist and album.
QString iTunesLinkShareAd(const QString& artist, const QString& album);

}  // namespace Logging
