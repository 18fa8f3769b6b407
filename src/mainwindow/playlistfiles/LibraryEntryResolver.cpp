/*
 * Finds the library record for a playlist entry by passing its text, path and unique ID to the
 * shared library database, keeping no state itself.
 */
#include "mainwindow/playlistfiles/LibraryEntryResolver.h"

#include "library/zuDb.h"
#include "library/zuDbMod.h"

std::int64_t LibraryEntryResolver::resolve(const QString& entryText, const QString& path,
                                           const QString& uniqueID) {
    return zuDbMod::zuData().resolvePlaylistRecord(entryText, path, uniqueID, true, false, false);
}

std::int64_t LibraryEntryResolver::lookUp(const QString& path, const QString& uniqueID) {
    return zuDbMod::zuData().lookUpPlaylistRecord(path, uniqueID);
}
