#pragma once
// What the import of new tracks from a music library decides for one track, the same for
// the library XML and the native interface: the rules that pass a track over, its path in
// the library, and the values of its new record, made apart from the store and committed
// whole. Pure but for `commitRecord`, which writes the store (main thread).
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "library/musiclibrary/NativeMusicLibrary.h"
#include "library/musiclibrary/PropertyList.h"

class zuDb;

namespace iTunesLibrary {

// One track of the library XML; keys that are absent stay empty.
struct MusicTrack {
    QString location;
    std::optional<QDateTime> added;
    QString kind, genre;
    bool movie = false, tvShow = false, iTunesU = false, podcast = false;
    bool musicVideo = false, isProtected = false;
    std::optional<QString> name, artist, album, comments, composer;
    std::optional<std::int64_t> year, bpm, playCount, rating;
    std::optional<std::int64_t> startMs, stopMs, totalMs, volumeAdjustment;
};
// Throws std::runtime_error when a value has another type than the format gives it.
MusicTrack trackFromXml(const PlistValue& track);

struct ImportRules {
    bool includeMusicVideos = true;
    std::optional<QDateTime> lastImport;  // none: every track is new
    std::function<bool(const QString& extension)> filteredExtension;
};

// True when the track is passed over before its path is looked at: added before the last
// import (to the second, as instants), an application, a movie, TV show, course, podcast
// or audiobook, a music video the options leave out (a protected one always), or a
// filtered extension.
bool passedOver(const MusicTrack& track, const ImportRules& rules);
// The same for an item of the native interface, with its media kinds.
bool passedOver(const NativeMediaItem& item, const ImportRules& rules);

struct TrackPath {
    QString path;              // the record's path; empty: the track is not imported
    QFileInfo file;            // the existing media file, or none
    bool missingFile = false;  // a local file that is not there
};
// The path a location gives: an existing file's colon path with the links on its way
// resolved (a media package without its closing ":"), a location that is no file URL as it
// is (a stream), nothing for a missing file.
TrackPath trackPath(const QString& location);
// The record the library holds for the track already: the existing file's under either of
// its spellings (zuDb::recordOfFile), else the record of the path; -1 when none.
std::int64_t heldRecord(const zuDb& db, const TrackPath& path);

// The categories of a new record: the chosen category (empty for none) with the genre in
// front when genre tags are on and the genre does not already hold it.
QString categoriesFor(const QString& genre, const QString& category, bool useGenreTags);

struct NewMusicRecord {
    QString title, artist, album, year, notes, composer, bpm, playcount, popularity;
    QString categories, segueTime, cueinTime, path;
    bool makeUniqueID = false;
    std::optional<QDateTime> uniqueIdDate;  // none with makeUniqueID: the current time
    std::int64_t volumeLevel = 255;         // 0 to 510, 255 unchanged
    std::optional<std::uint64_t> fileID;
};
NewMusicRecord recordFrom(const MusicTrack& track, const TrackPath& path, const QString& category,
                          bool useGenreTags);
NewMusicRecord recordFrom(const NativeMediaItem& item, const TrackPath& path,
                          const QString& category, bool useGenreTags);

// Appends the record with its values and creates its categories; its number, 0 when the
// store could not take it. Main thread.
std::int64_t commitRecord(zuDb& db, const NewMusicRecord& values);

}  // namespace iTunesLibrary
