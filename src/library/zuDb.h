#pragma once
// The library object: the record store plus the operations that maintain its tables
// (appending, growing and clearing records, the path and ID look-ups, adding categories).
// Loading, saving and sorting are declared here and defined by their own modules.
#include <functional>

#include "library/zuDbData.h"

class zuDb : public zuDbData {
public:
    zuDb();
    ~zuDb() override;

    // Appends one empty record and returns its index (0 after a reported error). Grows the
    // tables first when the new index would pass songMaxRecordSpace; the record stands last
    // in every maintained sort order.
    Index newRecord();
    // Adds kGrowthStep to songMaxRecordSpace and grows every per-record table to it.
    void redimDbArrays();
    // Empties the record (columns, path, unique ID and the other per-record fields, with
    // their index entries), tells the clear handler, and sets libraryChanged.
    void clearRecord(Index index, std::int64_t sortMode);
    // -1 for an empty or unknown path.
    Index FindRecordByPath(const QString& path) const;
    // -1 for an unknown ID.
    Index recordFromUniqueID(const QString& id) const;
    // Appends each "/"-separated name not yet among categories 2..count (at most 500).
    void addCategory(const QString& text);

    // Called on the main thread with the record index after clearRecord, so that the hot
    // keys and sound-effect pads can drop their entries that point to it.
    void setRecordClearedHandler(std::function<void(Index)> handler);

    // Defined by the library file, sort and category modules.
    void dbLoad();
    void saveDatabase();
    void sortDatabase(std::int64_t mode);
    void clearEmptyRecords();
    void updateCatLists();

private:
    std::function<void(Index)> recordCleared_;
};
