#pragma once
// What other software and web pages read to know what plays: the now-playing page (built in
// or from the operator's template) and its copy at a chosen place, the now-playing text
// files, a desktop notification, and the recently-played page of the last 30 logged tracks.
// Every file is replaced whole and atomically (encoders and uploads poll them), mode 0644.
#include <QImage>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>

#include "logging/playlog/CoverExport.h"

class zuDbData;

class NowPlayingOutputs {
  public:
    // The operator's templates (empty: the built-in pages) and the copy's place.
    QString templateNowPlaying;
    QString templateRecentlyPlayed;

    // A logged record outside the excluded categories, with its title, artist and album as
    // they were when it was queued (record 0's change afterwards); the last 30 are kept.
    void recentlyPlayedAdd(std::int64_t record, const QString& title, const QString& artist,
                           const QString& album);
    void writeNowPlaying(zuDbData& db, std::int64_t record);
    void writeRecentlyPlayed(zuDbData& db);
    // A break (-1) or a row without a track (other negatives): the fixed texts, at once.
    void writeBreak(std::int64_t record);

    struct Played {
        std::int64_t record;
        QString title, artist, album;
    };
    const std::deque<Played>& recentlyPlayed() const { return recent_; }
    // Its entries name records of the library they were played from: a program opening, or
    // a switch to another data folder (whose library numbers its records anew), starts empty.
    void clearRecentlyPlayed() { recent_.clear(); }
    static constexpr std::size_t kRecentlyPlayed = 30;

    // The folders written to: the Logs folder and the per-user data folder "Kelvara".
    static QString logsFolder();
    static QString userDataFolder();

  private:
    void writeNowPlayingPage(zuDbData& db, std::int64_t record);
    // A picture the pages named was not written: they are made again without it.
    void rewritePages();

    std::deque<Played> recent_;
    std::int64_t pageRecord_ = -1;  // the track the now-playing page shows; -1 after a break
    bool recentWritten_ = false;
    CoverExport::Watch watch_{Logging::coverExport(), [this] { rewritePages(); }};
};

namespace playlog {

// The page name: the stem and the template's second "."-separated field, else ".html".
QString pageFileName(const QString& stem, const QString& templatePath);
// Replaces a page whole, mode 0644 (a link under its name is replaced, never followed); once
// written it carries the page's type and creator codes ("HTML", "????"). The write is made on
// the writing thread (platform/files/BackgroundWrites.h): the outputs are written as a track
// starts or stops, while the main thread steps the fades, and a busy disk would hold it. The
// outputs are written again at every track: a failed write is told in the report window once
// per cause while it lasts, and the first write that goes through after it says so.
void replacePage(const QString& path, const QByteArray& bytes);
// Whose failures a picture's write counts with: its own file's, or its folder's (the covers,
// which take another name at each track, so that a disk refusing them is told once, not at
// every track).
enum class FailuresOf { file, folder };
// Replaces a picture file whole with the picture as JPEG of that quality, as replacePage;
// false when the picture cannot be made a JPEG. `settled` hears on the main thread whether
// the file was written.
bool replaceJpeg(const QString& path, const QImage& picture, int quality,
                 FailuresOf failuresOf = FailuresOf::file,
                 std::function<void(bool written)> settled = {});
// The copy's destination for setting 3373 (a folder or a file path); empty for none.
QString copyDestination(const QString& place, const QString& pageFile);

}  // namespace playlog
