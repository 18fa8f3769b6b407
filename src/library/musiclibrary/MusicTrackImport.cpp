/*
 * Turns one library entry, an XML dictionary or a native item, into values the store can take. An
 * XML entry first goes through trackFromXml, while a native item is used as it stands; from there
 * both have their own passedOver and recordFrom, which share the helpers at the top so that the
 * two sources agree. The TrackPath that trackPath returns feeds both heldRecord and recordFrom.
 * Nothing here keeps state between calls, and the store changes only in commitRecord.
 */
#include "library/musiclibrary/MusicTrackImport.h"

#include <algorithm>
#include <cmath>

#include "core/encodedecode_fileid.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_time.h"
#include "library/musiclibrary/MusicLibraryLocation.h"
#include "library/zuDb.h"
#include "platform/TimeSource.h"

namespace iTunesLibrary {

namespace {

// Keeps an absent key (nullopt) apart from a present but empty string; a value that is not a
// string throws from toString instead of counting as absent.
std::optional<QString> textOf(const PlistValue& track, const char* key) {
    const PlistValue* v = track.find(QLatin1String(key));
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<std::int64_t> numberOf(const PlistValue& track, const char* key) {
    const PlistValue* v = track.find(QLatin1String(key));
    return v ? std::optional<std::int64_t>(v->toInteger()) : std::nullopt;
}

bool flagOf(const PlistValue& track, const char* key) {
    const PlistValue* v = track.find(QLatin1String(key));
    return v && v->toBool();
}

// False when either date is missing, so such a track stays a candidate. The comparison is strict:
// with a last import at 12:00:05, a track added at 12:00:04 is before it, one added at 12:00:05 is
// not.
bool addedBefore(const std::optional<QDateTime>& added, const ImportRules& rules) {
    // Instants, to the second: a local calendar text would misorder the hour that repeats
    // when the clocks go back.
    return added && rules.lastImport &&
           added->toSecsSinceEpoch() < rules.lastImport->toSecsSinceEpoch();
}

bool endsWith(const QString& location, const char* tail) {
    return location.endsWith(QLatin1String(tail), Qt::CaseInsensitive);
}

bool isAudiobookGenre(const QString& genre) {
    return genre.compare(u"Audiobook", Qt::CaseInsensitive) == 0 ||
           genre.compare(u"Audiobooks", Qt::CaseInsensitive) == 0;
}

// The extension is what follows the last dot of the whole location, handed over without the dot; a
// location with no dot is handed over whole. The callback is tested first because calling an empty
// std::function would throw.
bool filteredByExtension(const QString& location, const ImportRules& rules) {
    const qsizetype dot = location.lastIndexOf(u'.');
    const QString extension = dot < 0 ? location : location.mid(dot + 1);
    return !extension.isEmpty() && rules.filteredExtension && rules.filteredExtension(extension);
}

// The media kinds of the native interface that never enter the library.
bool isSkippedKind(int kind) {
    switch (kind) {
        case 3:   // movie
        case 4:   // podcast
        case 5:   // audiobook
        case 8:   // TV show
        case 9:   // interactive booklet
        case 12:  // home video
        case 14:  // ringtone
        case 15:  // digital booklet
        case 16:  // iOS application
        case 18:  // course
        case 19:  // book
        case 20:  // PDF book
        case 21:  // alert tone
            return true;
        default:
            return false;
    }
}
constexpr int kMusicVideoKind = 7;

QString display(std::int64_t ms) {
    return encodedecode::convertTimeSecondsToDisplay(static_cast<double>(ms) / 1000.0, false, false,
                                                     false);
}

// Counts 20 rating points as one star and rounds halves up: 80 gives 4.0 and "4", 50 gives 2.5 and
// "3".
QString popularityOf(std::int64_t rating) {
    const double stars = static_cast<double>(rating) / 2.0 * 0.1;
    return QString::number(static_cast<std::int64_t>(std::floor(stars + 0.5)));
}

// Shifts the adjustment so that 0 lands on the unchanged level 255, then holds it to the range:
// -100 gives 155, while 400 would give 655 and becomes 510.
std::int64_t levelOf(std::int64_t adjustment) {
    return std::clamp<std::int64_t>(adjustment + 255, 0, 510);
}

QString number(const std::optional<std::int64_t>& n) { return n ? QString::number(*n) : QString(); }

// The ID is taken only from a file that is on disk; a stream or a missing file leaves fileID
// unset, and commitRecord then skips that field.
void fillPath(NewMusicRecord& out, const TrackPath& path) {
    out.path = path.path;
    if (!encodedecode::isNone(path.file) && path.file.exists())
        out.fileID = encodedecode::ZuGetFileID(path.file);
}

}  // namespace

MusicTrack trackFromXml(const PlistValue& track) {
    // find on a value that is no dictionary returns null for each key, so without this check such
    // an entry would pass as a track with no values.
    if (!track.isDict()) throw std::runtime_error("a track of the library is no dictionary");
    MusicTrack t;
    t.location = textOf(track, "Location").value_or(QString());
    if (const PlistValue* added = track.find(QStringLiteral("Date Added")))
        t.added = added->toDate();
    t.kind = textOf(track, "Kind").value_or(QString());
    t.genre = textOf(track, "Genre").value_or(QString());
    t.movie = flagOf(track, "Movie");
    t.tvShow = flagOf(track, "TV Show");
    t.iTunesU = flagOf(track, "iTunesU");
    t.podcast = flagOf(track, "Podcast");
    t.musicVideo = flagOf(track, "Music Video");
    t.isProtected = flagOf(track, "Protected");
    t.name = textOf(track, "Name");
    t.artist = textOf(track, "Artist");
    t.album = textOf(track, "Album");
    t.comments = textOf(track, "Comments");
    t.composer = textOf(track, "Composer");
    t.year = numberOf(track, "Year");
    t.bpm = numberOf(track, "BPM");
    t.playCount = numberOf(track, "Play Count");
    t.rating = numberOf(track, "Rating");
    t.startMs = numberOf(track, "Start Time");
    t.stopMs = numberOf(track, "Stop Time");
    t.totalMs = numberOf(track, "Total Time");
    t.volumeAdjustment = numberOf(track, "Volume Adjustment");
    return t;
}

bool passedOver(const MusicTrack& t, const ImportRules& rules) {
    if (addedBefore(t.added, rules)) return true;
    // The leading space matters: "iOS app" matches, while a kind that starts with "Apple" does not
    // match by that word.
    if (t.kind.contains(QLatin1String(" app"), Qt::CaseInsensitive)) return true;
    if (t.movie || t.tvShow || t.iTunesU || t.podcast) return true;
    if (t.musicVideo && (!rules.includeMusicVideos || t.isProtected)) return true;
    if (isAudiobookGenre(t.genre) || endsWith(t.location, ".m4b")) return true;
    return filteredByExtension(t.location, rules);
}

bool passedOver(const NativeMediaItem& item, const ImportRules& rules) {
    if (addedBefore(item.addedDate, rules)) return true;
    if (isSkippedKind(item.mediaKind) || endsWith(item.location, ".ite")) return true;
    if (item.mediaKind == kMusicVideoKind && (!rules.includeMusicVideos || item.DRMProtected))
        return true;
    if (isAudiobookGenre(item.genre) || endsWith(item.location, ".m4b")) return true;
    return filteredByExtension(item.location, rules);
}

TrackPath trackPath(const QString& location) {
    TrackPath out;
    if (location.isEmpty()) return out;
    const QFileInfo file = fileOfLocation(location);
    if (!encodedecode::isNone(file) && file.exists()) {
        // The file as the location spells it, for the look-up; the record keeps its one
        // spelling, links resolved (a media package without its closing ":").
        out.file = file;
        out.path = zuDb::locationOf(encodedecode::CanonicalItem(file));
    } else if (!location.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        out.path = location;
    } else {
        // path stays empty here, which marks the track as not imported; missingFile tells this
        // case from an empty location, which returns with the flag unset.
        out.file = file;
        out.missingFile = true;
    }
    return out;
}

std::int64_t heldRecord(const zuDb& db, const TrackPath& path) {
    // A missing file can still have its QFileInfo set, so missingFile is tested too; that case
    // falls to the look-up by path, with an empty path.
    if (!encodedecode::isNone(path.file) && !path.missingFile) return db.recordOfFile(path.file);
    return db.FindRecordByPath(path.path);
}

QString categoriesFor(const QString& genre, const QString& category, bool useGenreTags) {
    if (category.isEmpty()) return useGenreTags ? genre : QString();
    if (genre.isEmpty() || !useGenreTags) return category;
    // Slashes around both texts make the match cover whole parts: "Pop" is held by "Rock/Pop" but
    // not by "Popular", which gives "Popular/Pop".
    const bool held = (u'/' + genre + u'/').contains(u'/' + category + u'/', Qt::CaseInsensitive);
    return held ? genre : genre + u'/' + category;
}

NewMusicRecord recordFrom(const MusicTrack& t, const TrackPath& path, const QString& category,
                          bool useGenreTags) {
    NewMusicRecord out;
    out.title = t.name.value_or(QString());
    out.artist = t.artist.value_or(QString());
    out.album = t.album.value_or(QString());
    out.year = number(t.year);
    out.notes = t.comments.value_or(QString());
    out.composer = t.composer.value_or(QString());
    out.bpm = number(t.bpm);
    out.playcount = QString::number(t.playCount.value_or(0));
    // An unrated track keeps an empty popularity, whereas the native overload turns a rating of 0
    // into "0".
    if (t.rating) out.popularity = popularityOf(*t.rating);
    out.categories = categoriesFor(t.genre, category, useGenreTags);
    // A stop time that is present wins even when it is 0, because here "not set" means a missing
    // key; the native overload has plain numbers and treats 0 or less as not set. With neither
    // time the text "native" is written.
    const std::optional<std::int64_t> end = t.stopMs ? t.stopMs : t.totalMs;
    out.segueTime = end ? display(*end) : QStringLiteral("native");
    if (t.startMs) out.cueinTime = display(*t.startMs);
    out.makeUniqueID = t.added.has_value();
    out.uniqueIdDate = t.added;
    out.volumeLevel = levelOf(t.volumeAdjustment.value_or(0));
    fillPath(out, path);
    return out;
}

NewMusicRecord recordFrom(const NativeMediaItem& item, const TrackPath& path,
                          const QString& category, bool useGenreTags) {
    NewMusicRecord out;
    out.title = item.title;
    out.artist = item.artistName.value_or(QString());
    out.album = item.albumTitle.value_or(QString());
    out.year = QString::number(item.year);
    out.notes = item.comments;
    out.composer = item.composer;
    out.bpm = QString::number(item.beatsPerMinute);
    out.playcount = QString::number(item.playCount);
    out.popularity = popularityOf(item.rating);
    out.categories = categoriesFor(item.genre, category, useGenreTags);
    const std::int64_t end = item.stopTime > 0 ? item.stopTime : item.totalTime;
    out.segueTime = end > 0 ? display(end) : QStringLiteral("native");
    if (item.startTime > 0) out.cueinTime = display(item.startTime);
    // Set even when the item has no added date: commitRecord then dates the ID with the current
    // time, where the XML overload asks for no ID at all.
    out.makeUniqueID = true;
    out.uniqueIdDate = item.addedDate;
    // A negative adjustment lowers the level here as it does from the library XML.
    out.volumeLevel = levelOf(item.volumeAdjustment);
    fillPath(out, path);
    return out;
}

std::int64_t commitRecord(zuDb& db, const NewMusicRecord& v) {
    // Everything that may fail is worked out before the record exists.
    const QString uniqueID =
        v.makeUniqueID
            ? db.generateNewUniqueID(v.uniqueIdDate
                                         ? v.uniqueIdDate
                                         : std::optional<QDateTime>(platform::currentDateTime()))
            : QString();
    const std::int64_t r = db.newRecord();
    // Returning before the first setter keeps values from being written under a number that names
    // no record.
    if (r <= 0) return 0;
    db.title(r, 0, v.title);
    db.artist(r, 0, v.artist);
    db.album(r, 0, v.album);
    db.year(r, 0, v.year);
    db.notes(r, 0, v.notes);
    db.composer(r, 0, v.composer);
    db.bpm(r, 0, v.bpm);
    db.playcount(r, 0, v.playcount);
    db.popularity(r, 0, v.popularity);
    db.categories(r, 0, v.categories);
    db.segueTime(r, 0, v.segueTime);
    db.cueinTime(r, 0, v.cueinTime);
    db.introTime(r, 0, QString());
    if (!uniqueID.isEmpty()) db.UniqueID(r, 0, uniqueID);
    db.volumeLevel(r, 0, v.volumeLevel);
    db.filepath(r, 0, v.path);
    if (v.fileID) db.fileID(r, 0, *v.fileID);
    db.addCategory(v.categories);
    return r;
}

}  // namespace iTunesLibrary
