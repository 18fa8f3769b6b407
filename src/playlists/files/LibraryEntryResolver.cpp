/*
 * Passes playlist entries on to the shared library object, one at a time for a full resolve or a
 * stretch at a time for a look-up under one read lock.
 */
#include "playlists/files/LibraryEntryResolver.h"

#include "library/zuDb.h"
#include "library/zuDbMod.h"

std::int64_t LibraryEntryResolver::resolve(const QString& entryText, const QString& path,
                                           const QString& uniqueID) {
    return zuDbMod::zuData().resolvePlaylistRecord(entryText, path, uniqueID, true, false, false);
}

std::int64_t LibraryEntryResolver::resolveWithoutImport(const QString& entryText,
                                                        const QString& path,
                                                        const QString& uniqueID) {
    // Differs from resolve() only in the fourth argument, which is false so that nothing is
    // imported.
    return zuDbMod::zuData().resolvePlaylistRecord(entryText, path, uniqueID, false, false, false);
}

void LibraryEntryResolver::lookUp(std::span<const zuMetadataItem> entries,
                                  std::span<std::int64_t> found) {
    zuDb& db = zuDbMod::zuData();
    // Must come before the read lock: no writer gets in while it is held.
    db.letWritersFirst();
    const zuDb::ReadLock hold(db);
    // `found` needs at least as many elements as `entries`; the index is not checked.
    for (size_t i = 0; i < entries.size(); ++i)
        found[i] = db.lookUpPlaylistRecord(entries[i].path, entries[i].uniqueID);
}
