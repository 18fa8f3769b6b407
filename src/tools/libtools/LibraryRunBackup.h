#pragma once
// The library saved before a tool rewrites many of its records (the text cleaner, the
// re-import of tags): the database file then holds the records as they were, and the first
// save after the run keeps that file as the backup "Kelvara Backup" (every save replaces
// the one backup with the file it overwrites). Main thread.
#include <QString>

class zuDb;

namespace librarybackup {

// Writes unsaved changes. False when the save failed (the saver said why): the run must
// not start, or the backup would not hold the library as it was.
bool saveBeforeRun(zuDb& db);

// What the confirmation says of the backup; empty for a library loaded from a damaged
// file, whose backup is kept as the last whole library and not replaced.
QString backupNote(const zuDb& db, const QString& what);

}  // namespace librarybackup
