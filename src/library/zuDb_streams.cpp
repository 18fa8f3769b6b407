// Stream and URL records: an Internet address as a library record that plays to its end.
#include <atomic>

#include "core/CatchAll.h"
#include "library/zuDb.h"

namespace {
std::atomic<zuDb::Index> lastImported{0};
}

zuDb::Index zuDb::lastRecordImported() { return lastImported.load(); }

void zuDb::lastRecordImported(Index record) { lastImported.store(record); }

zuDb::Index zuDb::resetOrNewURLRecord(const QString& url, Index record) {
    return catchAll(
        "zuDb.resetOrNewURLRecord",
        [&]() -> Index {
            // One exclusive hold for the whole reset, so that a reader thread's call and the
            // main thread never interleave on the record.
            WriteLock lock(*this);
            if (record < 0) {
                record = newRecord();
                lastRecordImported(record);
            }
            // An index outside the store changes nothing: report that as a failure.
            if (!resolve(record, 0)) return Index{0};
            filepath(record, 0, url);
            title(record, 0, url);
            artist(record, 0, QString());
            fileID(record, 0, 0);
            year(record, 0, QString());
            album(record, 0, QString());
            composer(record, 0, QString());
            lyricist(record, 0, QString());
            publisher(record, 0, QString());
            fadeOverride(record, 0, 0);
            playcount(record, 0, QStringLiteral("0"));
            introTime(record, 0, QString());
            segueTime(record, 0, QStringLiteral("native"));
            categories(record, 0, QString());
            cueinTime(record, 0, QString());
            pitchOffset(record, 0, QString());
            bpm(record, 0, QString());
            volumeLevel(record, 0, 255);
            if (UniqueID(record, 0).isEmpty()) UniqueID(record, 0, generateNewUniqueID());
            libraryChanged(true);
            return record;
        },
        Index{0});
}
