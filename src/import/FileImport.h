#pragma once
// The least of the library import that dropped files need: which files a dropped item
// brings (a folder with everything inside it, links never followed, so a link loop cannot
// trap the walk), the operator's skipped extensions, the facts of one media file read off
// the main thread (tags and playing length), and the record made from those facts, on the
// main thread, which alone writes the record store.
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>

#include "library/tags/TagFields.h"

class zuDb;

namespace fileimport {

using Index = std::int64_t;

// The operator's skipped extensions (setting 3075, without dots or blanks; the default list
// while it is unset, none for "none").
QStringList userFilteredExtensions();
// True when files of the extension (without the dot) are kept out of imports: the
// operator's list, with `builtIn` also the kinds that are never media.
bool isFilteredExtension(const QString& extension, bool builtIn);

// The same test against a list the caller read (off the main thread, where the settings
// are not read).
bool isFilteredExtension(const QString& extension, bool builtIn, const QStringList& userList);

// The importable files of a dropped file or folder, in listing order: hidden names, the
// system's clutter files, skipped extensions (`userList` and the built-in ones) and links
// inside folders are left out. Stops early, with what it found, once `cancel` is set. Any
// thread (reads only the file system).
QStringList countFiles(const QString& path, const QStringList& userList,
                       const std::atomic<bool>& cancel);

// What a record is made from.
struct TrackFacts {
    QString path;  // POSIX
    ReadTagsMod::TagFields tags;
    double seconds = 0;
    std::uint64_t fileId = 0;
};
// The file's tags and length; nothing when its length cannot be measured (empty, not
// media). Any thread.
std::optional<TrackFacts> readTrack(const QString& path);

// The record of the file: the one the library holds for its path already, else a new one
// filled from the facts and given `category` (empty: none). Main thread.
struct MadeRecord {
    Index record = 0;
    bool isNew = false;
};
MadeRecord makeRecord(zuDb& db, const TrackFacts& facts, const QString& category);

}  // namespace fileimport
