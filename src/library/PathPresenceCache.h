#pragma once
// Whether a file is at an absolute POSIX path, for a burst of look-ups such as one playlist
// load. A path resolves component by component, so once a folder is found missing nothing
// below it can exist: the cache remembers such folders (and the folders seen to exist), and
// a file below a missing folder costs no look at the disk. Files in folders that are there
// are looked at every time, as the plain check would.
//
// A cache belongs to one thread. PathPresenceScope makes it the one the library's path
// checks on that thread use while the scope lasts; without a scope they look at the disk.
#include <QSet>
#include <QString>

class PathPresenceCache {
  public:
    // True when something is at `path` (symbolic links followed), as QFileInfo::exists.
    bool exists(const QString& path);

  private:
    bool belowMissingFolder(const QString& path) const;
    void noteMissingFolders(const QString& path);

    QSet<QString> missing_;  // folders that are not there
    QSet<QString> present_;  // folders that are
};

class PathPresenceScope {
  public:
    explicit PathPresenceScope(PathPresenceCache& cache);
    ~PathPresenceScope();
    PathPresenceScope(const PathPresenceScope&) = delete;
    PathPresenceScope& operator=(const PathPresenceScope&) = delete;

  private:
    PathPresenceCache* outer_;
};

// The check the library's look-ups make: through this thread's cache when a scope holds
// one, else at the disk.
bool pathExists(const QString& path);
