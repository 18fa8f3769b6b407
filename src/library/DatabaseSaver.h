#pragma once
// The save of the library to "Kelvara Database", step by step: the hot-key table, "_temp"
// created afresh beside the database (never through a link left there), the header and one
// block per track in title order, then the previous database kept as "Kelvara Backup" and
// "_temp" renamed into place, all within the one folder opened at the start (the library
// folder, or the folder of the file a link named "Kelvara Database" points to: the link
// stays); then the category files and the rotation cache. zuDb.saveDatabase runs it.
#include <QByteArray>
#include <QHash>
#include <QString>

#include "library/zuDb.h"

namespace libraryfile {
class DurableFile;
class LineWriter;
}  // namespace libraryfile

class DatabaseSaver {
  public:
    using Index = zuDb::Index;

    explicit DatabaseSaver(zuDb& db);
    // The whole save (zuDb.saveDatabase).
    void save();
    // True when the bytes a save would write now hash as the file this run loaded or last
    // saved (zuDb.databaseMatchesFile); nothing is written.
    bool matchesFile();
    // The whole library into a new file at `path` (zuDb.saveDatabaseCopy).
    bool saveCopy(const QString& path);
    // The category files and the rotation cache; false when one was not written.
    bool saveCompanions();

  private:
    void collectHotkeys();
    // The header and every record into `out` (the file, or a hash of it), with the progress
    // steps when `progressBase` is given.
    template <class Out>
    void writeLibrary(Out& out, const QString* progressBase);
    void writeHeader(QByteArray& block) const;
    void writeRecord(libraryfile::LineWriter& block, Index position) const;
    // The previous database `dbName` kept as the backup (unless the library came from a
    // damaged file), then "_temp" renamed over the database.
    void putInPlace(int folder, const QByteArray& dbName);
    bool savedElsewhereSinceLoaded(const QString& path) const;
    // The other station's database `dbName` kept beside it under a dated name, so that
    // writing this station's library over it loses neither; its name. Throws SaveIOError
    // when no copy could be made.
    static QByteArray keepSavedElsewhere(int folder, const QByteArray& dbName);

    zuDb& db_;
    QHash<Index, QString> hotkeyOf_;
};
