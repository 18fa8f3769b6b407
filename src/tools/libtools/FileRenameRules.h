#pragma once
// The names the file renamer gives media files: a base name from a track's title and artist,
// its numbered variants with the current file's extension carried over, and the search for
// the first of them that is free in the file's folder. Names are POSIX file names: never
// holding "/" or NUL, never "." or "..", at most 255 bytes of UTF-8. Names are compared
// exactly, as the file system compares them (a name differing only in letter case is another
// file). Pure text apart from the existence test the caller passes in.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace filerenamer {

constexpr int kMaxNameBytes = 255;
constexpr int kTries = 1000;

// The base name by the file-name format (0 title, 2 artist - title, any other title -
// artist; the title alone when the artist is empty), with ":" made "-" and "/" made ":",
// NUL taken out, cut to 255 characters.
QString baseName(const QString& title, const QString& artist, std::int64_t format);

// The candidate of try `j` (0: the base name itself; otherwise the base name's first 250
// characters and j), with the current name's three- or four-letter extension added unless
// the base name already ends with it; cut to fit in 255 bytes with its extension kept.
QString candidate(const QString& base, int j, const QString& currentName);

// True for a name a file may take: not empty, not "." or "..", no "/" or NUL, within 255
// bytes, and not only an extension (a name that would hide the file).
bool usableName(const QString& name);

// The first candidate that names no existing item of the folder or is exactly the current
// name; none when all 1,000 are taken or the names are not usable. `exists` tests a name in
// the file's folder; `between` runs after each candidate found taken.
std::optional<QString> freeName(const QString& base, const QString& currentName,
                                const std::function<bool(const QString&)>& exists,
                                const std::function<void()>& between = {});

// The cue sheet beside a media file: "Song.cue" beside "Song.mp3", else "Song.mp3.cue", and
// the name it takes beside the media file's new name. Pure names; `exists` tests the folder.
struct CueRename {
    QString from, to;
};
std::optional<CueRename> cueRename(const QString& mediaName, const QString& newMediaName,
                                   const std::function<bool(const QString&)>& exists);

}  // namespace filerenamer
