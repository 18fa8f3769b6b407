#pragma once
// The mark that the database file holds a library that came from a damaged file: written by
// each save of such a library, it names the database file by its identity (device, inode,
// size and modification time), so that after a restart the library is still known to come
// from the damaged file and no save turns it into the backup. When the database file is
// replaced by anything else (the operator restores the backup), the mark no longer matches
// and the next load removes it.
#include <QString>

namespace libraryfile {

inline constexpr char kDamagedMarkName[] = "_damaged";

// True when the folder's mark names its database file as it is now; a mark that does not is
// removed.
bool databaseMarkedDamaged(const QString& folder);
// Marks the folder's database file as it is now; false when the mark could not be written.
bool markDatabaseDamaged(const QString& folder);

}  // namespace libraryfile
