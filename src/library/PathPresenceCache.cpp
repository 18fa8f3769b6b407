#include "library/PathPresenceCache.h"

#include <QFileInfo>

namespace {

thread_local PathPresenceCache* tlsCache = nullptr;

// The text of `path` up to `length`, without a copy (a key to look up, never stored).
QString prefixView(const QString& path, qsizetype length) {
    return QString::fromRawData(path.constData(), length);
}

bool isAbsolutePosix(const QString& path) { return path.startsWith(u'/'); }

}  // namespace

bool PathPresenceCache::exists(const QString& path) {
    if (!isAbsolutePosix(path)) return QFileInfo::exists(path);
    if (belowMissingFolder(path)) return false;
    if (QFileInfo::exists(path)) return true;
    noteMissingFolders(path);
    return false;
}

// Looks up every folder on the way to the file, from the top.
bool PathPresenceCache::belowMissingFolder(const QString& path) const {
    if (missing_.isEmpty()) return false;
    for (qsizetype at = path.indexOf(u'/', 1); at > 0; at = path.indexOf(u'/', at + 1)) {
        if (missing_.contains(prefixView(path, at))) return true;
    }
    return false;
}

// The file is not there: its folders are looked at upwards until one that is there, and
// the missing ones are remembered.
void PathPresenceCache::noteMissingFolders(const QString& path) {
    for (qsizetype at = path.lastIndexOf(u'/'); at > 0; at = path.lastIndexOf(u'/', at - 1)) {
        const QString folder = path.left(at);
        if (present_.contains(folder)) return;
        if (QFileInfo::exists(folder)) {
            present_.insert(folder);
            return;
        }
        missing_.insert(folder);
    }
}

PathPresenceScope::PathPresenceScope(PathPresenceCache& cache) : outer_(tlsCache) {
    tlsCache = &cache;
}

PathPresenceScope::~PathPresenceScope() { tlsCache = outer_; }

bool pathExists(const QString& path) {
    return tlsCache ? tlsCache->exists(path) : QFileInfo::exists(path);
}
