/*
 * Saves pending library changes ahead of a large rewrite and words the note about the backup.
 */
#include "tools/libtools/LibraryRunBackup.h"

#include "core/UiServices.h"
#include "library/zuDb.h"
#include "platform/Seam.h"

namespace librarybackup {

bool saveBeforeRun(zuDb& db) {
    // With no unsaved changes there is nothing to write, and the run may start.
    if (!db.libraryChanged()) return true;
    db.saveDatabase();
    // The save reports its outcome through this flag, so it is read right after.
    if (db.lastSaveSucceeded()) return true;
    Seam<encodedecode::AlertService>::get().dialog(
        QStringLiteral("Nothing was changed: the library could not be saved before the run."));
    return false;
}

QString backupNote(const zuDb& db, const QString& what) {
    if (db.libraryFromDamagedFile()) return {};
    return QStringLiteral(
               "The library is saved first. The next save after the run keeps that copy, "
               "with the %1 as they were, as the backup \u201CKelvara Backup\u201D; the save "
               "after it replaces the backup.")
        .arg(what);
}

}  // namespace librarybackup
