#pragma once
// The library object: the record store plus the operations that maintain its tables
// (appending, growing and clearing records, the path and ID look-ups, adding categories).
// Loading, saving and sorting are declared here and defined by their own modules.
#include <QByteArrayView>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <functional>

#include "library/zuDbData.h"

namespace ReadTagsMod {
struct TagFields;
}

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


    // ---- Library database file: load, save and the companion files ----
    // What the load and save reach beyond the record store: the wait window, the main
    // loop, the main window's hot keys, the sort, rotation, tag and network modules. Each is
    // empty until the module that provides it installs it; an empty hook does nothing.
    struct FileHooks {
        std::function<void(const QString&)> updateProgress;      // wait1.updateProgress
        std::function<void(const QString&)> updateProgressTask;  // wait1.updateProgressTask
        std::function<void()> mainloop;                          // form1.mainloop
        // form1.hotkeys: the entries in table order; replaced by the load.
        std::function<QList<QPair<QString, Index>>()> hotkeys;
        std::function<void()> clearHotkeys;
        std::function<void(const QString&, Index)> addHotkey;
        std::function<void(std::int64_t)> sortDatabase;          // zuDb.sortDatabase(-1)
        std::function<void()> shoeboxRefresh;                    // start the rotation refresh
        // zuDb.saveShoeboxRotationCache; false when a file could not be written.
        std::function<bool()> saveShoeboxRotationCache;
        std::function<void(bool)> removeEmptyCategories;
        std::function<QString()> systemName;                     // network1.KelvaraSystemName
        std::function<void(Index, const QFileInfo&)> copyKelvTagToRecord;
        std::function<void(Index, const QFileInfo&, double)> importAndAssignTags;
        std::function<void(Index, bool)> updateTag;              // all fields, touchDate
        std::function<double(const QFileInfo&)> lengthNativeSeconds;
        std::function<double(const QFileInfo&)> getMovPkgDuration;
        int openRetryDelayMs = 1000;  // the pause before the second attempt to open the file
    };
    FileHooks& fileHooks() { return fileHooks_; }

    bool loadingDatabase() const { return loadingDatabase_; }
    bool databaseEncodingNotKnown() const { return databaseEncodingNotKnown_; }
    bool saveLibraryWithEmptyFields() const { return saveLibraryWithEmptyFields_; }
    void saveLibraryWithEmptyFields(bool on) { saveLibraryWithEmptyFields_ = on; }
    // False after a load that failed part-way (unreadable file, error mid-load): the store
    // then holds less than the file, and saveDatabase refuses to replace the file with it.
    bool libraryLoadedWhole() const { return !libraryLoadFailed_; }
    // True when the last saveDatabase put a new database in place.
    bool lastSaveSucceeded() const { return lastSaveSucceeded_; }

    // The category list and colour files: read at load (defaults when missing), written
    // after each save. The writer returns false, after reporting, when a file failed.
    void loadCategoryFiles();
    bool saveCategoryFiles();
    // The rotation cache and scheduler preferences, mapped through `renumber` (database
    // file position -> record index); then starts the rotation refresh.
    void loadRotationFiles(const QHash<Index, Index>& renumber);

    // Working state of one load, handed from step to step.
    struct LoadState {
        bool versionChanged = false;
        double databaseVersion = 0;
        QHash<Index, Index> recordRenumberMap;
        QHash<Index, bool> textRepairRecords;
        bool recordsRebuilt = false;
    };
    // The repairs and migrations that end a load; clears loadingDatabase.
    void postLoadPass(LoadState& state);

protected:
    // Reads the record blocks of an open database file's bytes into the store.
    void loadRecords(QByteArrayView bytes, LoadState& state);
    // The sort-order check after the record blocks, then the sort.
    void afterRecords(LoadState& state);
    // The identity line of a loaded file: the per-system logs folder rule.
    void checkMachineIdentity(const QString& identity);
    // The MP3 repair of one record from its file's tags.
    void repairFromTags(Index index, const ReadTagsMod::TagFields& tags, const QFileInfo& file);

    FileHooks fileHooks_;
    bool loadingDatabase_ = false;
    bool databaseEncodingNotKnown_ = false;
    bool saveLibraryWithEmptyFields_ = false;
    bool libraryLoadFailed_ = false;
    bool lastSaveSucceeded_ = false;
    // ---- end of the library database file block ----

private:
    std::function<void(Index)> recordCleared_;
};
