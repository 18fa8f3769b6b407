#pragma once
// The records kept under a location that leads through a link (a folder imported through a
// linked folder, a playlist line that named a link, a library kept from before locations were
// stored with their links resolved), by the place the link leads to. Such a record is found
// when the same file is named by its own path, and it keeps the location it was stored under:
// nothing is rewritten. The records are read the first time a look-up needs them; at each
// later need, the records added since and those whose location changed since
// (LocationChanges) are read again, so a look-up is right at once after any change of a
// location. A record found is checked against its location as it is now. Safe from any
// thread that may read the records.
#include <QHash>
#include <QMultiHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <mutex>

class zuDbData;

class ResolvedLocations {
  public:
    using Index = std::int64_t;

    // The one kept for that library (made at its first use), held while it is used.
    static std::shared_ptr<ResolvedLocations> of(const zuDbData& library);
    // Drops the one kept for that library (it goes).
    static void forget(const zuDbData& library);

    // The record whose location leads to the file at `resolved` (an absolute path with its
    // links resolved), -1 when none.
    Index recordLeadingTo(const zuDbData& library, const QString& resolved);
    // Forgets what was read (a load replaced the records): the library's changes are noted
    // again only once its records are read anew.
    void clear(const zuDbData& library);

  private:
    // The file a stored location leads to, its folders' and its own link resolved; empty
    // for a stream or a location without a file path.
    QString resolvedFileOf(const QString& location);
    void readRecordsAdded(const zuDbData& library);
    // Reads the record's location again: its entry goes, and comes back under the place its
    // location leads to now when that location leads through a link.
    void readRecord(const zuDbData& library, Index record);
    void forgetAll();

    std::mutex mutex_;
    // Only records whose location is not already resolved, each place with every record
    // that leads to it.
    QMultiHash<QString, Index> byResolved_;
    QHash<Index, QString> ofRecord_;   // the same entries by record
    QHash<QString, QString> folders_;  // a stored folder -> its resolved path
    Index read_ = 0;                   // the records read so far, from the first
};
