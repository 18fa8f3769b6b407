#pragma once
// The library object: the record store plus the operations that maintain its tables, in
// blocks by concern: record slots; the database file (DatabaseLoader, DatabaseSaver);
// search and sort (LibrarySearch, LibrarySort); categories and rotation (RotationTable);
// scans and relinking (LibraryScanControl); maintenance. The declarations below are the
// library's named operations; where a block has state and logic of its own, the class named
// beside it does the work and the operation forwards to it under its error trap. Each
// block's operations are defined in their own files (zuDb_<concern>.cpp).
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "library/LibraryReadInPart.h"
#include "library/LibraryScanControl.h"
#include "library/LibrarySearch.h"
#include "library/LibrarySort.h"
#include "library/LibraryWorkerThread.h"
#include "library/RecordRenumbering.h"
#include "library/TagWriteResult.h"
#include "library/zuDbData.h"

class ZuListRows;
class PlaylistSortPane;
class RotationListModel;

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
    // Empties the record: columns 1 to songMaxFields, the path and the unique ID (with their
    // index entries); column 0 and every other per-record field keep their values. Sets
    // libraryChanged and tells the clear handler. An index outside the store does nothing.
    void clearRecord(Index index, std::int64_t sortMode);
    // -1 for an empty or unknown path.
    Index FindRecordByPath(const QString& path) const;
    // -1 for an unknown ID.
    Index recordFromUniqueID(const QString& id) const;
    // The location the library keeps for a file: its colon path, a media package's without
    // the folder's final ":".
    static QString locationOf(const QFileInfo& file);
    // The record of a file by its location as spelt, with its links resolved, or as a record's
    // location through a link leads to it (ResolvedLocations); -1 when none.
    Index recordOfFile(const QFileInfo& file) const;
    // Appends each "/"-separated name not yet among categories 2..count (at most 500).
    void addCategory(const QString& text);

    // Called with the cleared record's index at the end of clearRecord, on the thread that
    // cleared it (the main thread, for every caller): the program's library object has the
    // main window's handler, which drops the hot keys and the sound-effect pad of the record.
    void setRecordClearedHandler(std::function<void(Index)> handler);
    bool hasRecordClearedHandler() const { return bool(recordCleared_); }

    // ---- Record slots, look-up, merge, text check and URL records ----
    // Folds the duplicate record into the kept one; both end with the same texts in
    // columns 1..songMaxFields (better names, summed plays, later last play, fuller texts).
    void dbLoadMergeDuplicate(Index kept, Index duplicate);
    // True when the bytes show damage left by a wrong-encoding tag read: control bytes other
    // than CR/LF, C1 controls in UTF-8 form, or CB 87 CB 9B. Changes nothing.
    static bool checkText(QByteArrayView text);
    static bool checkText(const QString& text);
    // Makes (record < 0) or resets a record to a stream record for the address; returns the
    // record, 0 on failure (an index outside the store included).
    Index resetOrNewURLRecord(const QString& url, Index record);
    // AutoImportMod.lastRecordImported: the record the last import or URL record made.
    static Index lastRecordImported();
    static void lastRecordImported(Index record);

    // ---- end of the record slots block ----

    // Defined by the library file, sort and category modules.
    void dbLoad();

    // ---- The library export file: a header line and one tab-separated line of 41 fields
    // per track, in title order (zuDb_exportFile.cpp) ----
    // The file's bytes; `hotkeys` names each record's hot key (the last key of a record wins).
    QByteArray dbExportText(const QHash<QString, Index>& hotkeys);
    struct ImportResult {
        bool ok = false;
        QString message;        // why the file was refused
        Index tracks = 0;       // the tracks it gave
        QStringList shortRows;  // "Missing colums for 'title/artist'" lines
    };
    // Replaces the library with the file's tracks. The whole file is read to its end and
    // checked first: a native database file, an empty file or one that is no text (NUL
    // bytes), and one cut off inside its last row (no line end after it and fewer fields
    // than the header) are refused with a message, and the library is left as it was. A row without
    // all 41 fields is stored with the fields it has and named in `shortRows`. `hotkeys` is
    // refilled.
    ImportResult dbImportText(const QByteArray& bytes, QHash<QString, Index>& hotkeys);
    void saveDatabase();
    virtual void sortDatabase(std::int64_t mode);
    void clearEmptyRecords();
    void updateCatLists();

    // ---- Library database file: load, save and the companion files ----

    // The automatic save after every 20th edit: 0 while it is off; from 1 up the editors
    // count their saved edits here, and at 21 it goes back to 1 and the library is saved.
    int autoSaveLibraryCounter = 0;

    // The pause before the second attempt to open the database file.
    void openRetryDelayMs(int ms) { openRetryDelayMs_ = ms; }
    bool loadingDatabase() const { return loadingDatabase_; }
    bool databaseEncodingNotKnown() const { return databaseEncodingNotKnown_; }
    bool saveLibraryWithEmptyFields() const { return saveLibraryWithEmptyFields_; }
    void saveLibraryWithEmptyFields(bool on) { saveLibraryWithEmptyFields_ = on; }
    // False after a load that failed part-way (unreadable file, error mid-load), and while
    // a library read in part from a damaged file waits for the operator's choice: the store
    // then holds less than the files, and nothing written from its contents is written
    // (saveDatabase refuses to replace the file with it).
    bool libraryLoadedWhole() const { return !libraryLoadFailed_ && !awaitingLibraryChoice_; }
    // True after a load from a file that did not look whole; the save keeps the backup.
    bool libraryFromDamagedFile() const { return libraryFromDamagedFile_; }
    // True from a load that read a damaged file in part until the operator chose what
    // becomes of the library (chooseLibrary); what the load found is `readInPart`.
    bool awaitingLibraryChoice() const { return awaitingLibraryChoice_; }
    const libraryfile::ReadInPart& readInPart() const { return readInPart_; }
    // Makes the library what the operator chose, in place: every record that stays keeps
    // its index, so the decks, the queue and the lists that name records still name the
    // same tracks. Keep: the tracks read. Backup: each record the backup also holds (by
    // unique ID, else by file) takes the backup's fields, the backup's others are added and
    // the rest are cleared. Merge: the backup's records that the library lacks are added,
    // and a record made since the load that the backup also holds takes the backup's fields.
    // The library is then marked changed for the save. False, with the choice still open,
    // when the backup is not whole any more (told through the alert).
    bool chooseLibrary(libraryfile::ShortLibraryChoice choice);
    // True when the last saveDatabase put a new database in place.
    bool lastSaveSucceeded() const { return lastSaveSucceeded_; }
    // True when the database file holds the library as a save would write it now (the bytes
    // this run loaded or last saved, compared by their hash): nothing in the file changed,
    // whatever the change flag says. False when no whole file was loaded or saved.
    bool databaseMatchesFile();
    // The whole library as the save writes it, into a new file at `path` (nothing under that
    // name is replaced), for a library that could not be saved in its place; true when the
    // file is whole on disk. No message is shown: the caller says what became of it.
    bool saveDatabaseCopy(const QString& path);
    // The files beside the database (categories, colours, rotation) written, for a library
    // whose database file matches; clears the change flag when all were written.
    bool saveCompanionFiles();

    // The category list and colour files: read at load (defaults when missing), written
    // after each save. The writer returns false, after reporting, when a file failed.
    void loadCategoryFiles();
    bool saveCategoryFiles();
    // The rotation cache and scheduler preferences, mapped through `renumber` (database
    // file position -> record index); then starts the rotation refresh.
    void loadRotationFiles(const RecordRenumbering& renumber);

    // Working state of one load, handed from step to step.
    struct LoadState {
        bool versionChanged = false;
        double databaseVersion = 0;
        RecordRenumbering recordRenumberMap;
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
    // The "\U" escapes of an AIFF or FLAC record's texts decoded.
    void decodeEscapes(Index index);

    // The per-system logs folder name: this system's network name, else the computer's.
    static QString systemName();
    // The playing length of a ".movpkg" package; 0 when unknown.
    virtual double movPkgDurationSeconds(const QFileInfo& file);

    int openRetryDelayMs_ = 1000;
    friend class DatabaseLoader;
    friend class DatabaseSaver;
    bool loadingDatabase_ = false;
    bool databaseEncodingNotKnown_ = false;
    bool saveLibraryWithEmptyFields_ = false;
    bool libraryLoadFailed_ = false;
    // The library came from a file that did not look whole (kept aside): a save then never
    // turns the database file into the backup, which holds the last whole library.
    bool libraryFromDamagedFile_ = false;
    bool awaitingLibraryChoice_ = false;
    libraryfile::ReadInPart readInPart_;
    bool lastSaveSucceeded_ = false;
    // The hash of the database file's bytes as this run loaded or last saved them; empty
    // when none are known.
    QByteArray databaseFileHash_;
    // The database file's length, time and number when this run loaded or last saved it: a
    // different stamp at the next save means another station may have saved meanwhile.
    QByteArray databaseFileStamp_;
    // ---- end of the library database file block ----

  public:
    // ---- Search, sort orders and playlist sorting (LibrarySearch, LibrarySort, PlaylistSort) ----
    // Matches into results(1..count) in the library pane's sort; returns the count.
    Index searchEngine(const QString& searchText, std::vector<Index>& results, bool exactMatch);
    Index searchEngineAllTracks(const QString& sortName, std::vector<Index>& results,
                                bool includeAudio, bool includeVideo);
    Index searchEngineCat(const QString& categoryText, const QString& sortName, bool matchAny,
                          std::vector<Index>& results, bool includeAudio, bool includeVideo);

    // Rebuilds one stored order from its cached keys (called by sortDatabase).
    void sortDatabaseNew(std::int64_t mode);
    // Three-way comparison of two records by an order's cached keys.
    std::int64_t sortData_Title(Index a, Index b) const;
    std::int64_t sortData_Artist(Index a, Index b) const;
    std::int64_t sortData_BPM(Index a, Index b) const;
    std::int64_t sortData_Plays(Index a, Index b) const;
    std::int64_t sortData_Album(Index a, Index b) const;
    std::int64_t sortData_Time(Index a, Index b) const;
    std::int64_t sortData_Year(Index a, Index b) const;
    std::int64_t sortData_Date(Index a, Index b) const;
    // The sort mode of a sort option text; any other text (the empty one too) gives 1.
    static std::int64_t sortLibMode(const QString& optionText);
    // How many times an order was written back since the store was made.
    std::uint64_t sortWriteBacks() const { return sort_.writeBacks(); }

    // Reorders the upcoming rows of a pane (nullptr: the main playlist pane).
    void sortPlaylist(PlaylistSortPane* pane, const QString& optionText, bool descending);
    void sortPlaylistReverse(ZuListRows* list);

    // ---- Categories and rotation (zuDb_categories*, zuDb_rotation*; RotationTable) ----
    // The first index 1..count whose name equals `name` ignoring case; 0 when none.
    Index shoeboxGetCategoryRecord(const QString& name);
    // Writes "Kelvara Scheduler Prefs" and "Kelvara Rotation Cache"; false when either could
    // not be created or written (reported).
    virtual bool saveShoeboxRotationCache();
    // Sorts categories 2..count ignoring case, drops duplicates and empty names, carrying
    // every category's data along.
    void sortCatList();

    void shoeboxArtistEvenDistro(Index category, Index lastPosition);
    void shoeboxLoad(Index category);
    void shoeboxReshuffleCheck(Index category);
    void shoeboxResuffleCategoryNow(const QString& name, bool force);
    // Starts the background refresh of every rotation unless one runs (after a load or a
    // compaction).
    virtual void shoeboxRefresh();
    // Runs the refresh of every rotation on the calling thread, without pausing.
    void shoeboxRefreshAll();
    // Brings one rotation in step with the library (the refresh of one category).
    void shoeboxRefreshCategory(Index category);
    bool shoeboxRefreshRunning() const { return refreshShoeboxThread_.isRunning(); }
    // Cancels a running background refresh and waits for it.
    void shoeboxRefreshCancel() { refreshShoeboxThread_.cancelAndJoin(); }
    // Asks a running background refresh to end once the category in hand is done.
    void shoeboxRefreshEnd() { refreshShoeboxThread_.cancel(); }

    // The next playable record of a category; -1 none (logged), 0 failure (reported).
    Index shoeboxGetNextRecord(const QString& name);
    void shoeboxMoveRecordPosition(Index record, const QString& name, Index position);
    void shoeboxReconcilePlayedTrack(Index record);
    void shoeboxReconcileTrack(Index record, const QString& name);

    void removeCategory(const QString& name);
    virtual void removeCategoryDialog();
    virtual void removeEmptyCategories(bool quiet);
    void renameCategory(Index index, const QString& newName);

    void shoeboxRotationList(const QString& name);
    void shoeBoxRotationUpdate(const QString& name, Index nextRow);

    // Read access to the rotation settings and pass counters (category 0..500).
    QString reshuffleMode(Index category) const;
    void reshuffleMode(Index category, const QString& mode);
    QString reshuffleStamp(Index category) const;
    void reshuffleStamp(Index category, const QString& stamp);
    std::int64_t rotationCount(Index category, int column) const;
    void rotationCount(Index category, int column, std::int64_t value);
    QString catListName(Index category) const;

    // The draw's tests of a candidate: its date and daypart restrictions allow it now; its
    // file is there; setting 3377 asks for multi-category reconciliation.
    virtual bool restrictionsAllowNow(Index record);
    virtual bool songFileExists(Index record);
    virtual bool multicatReconciliation();

    // ---- Library scans (LibraryScanControl), title and artist look-up, references ----
    // The record of the first track in title order (sort order 1) whose title and full
    // artist equal the entry's ("title<TAB>artist" or "title / artist"); -1 when none or the
    // text is empty, 0 after a reported error. Changes nothing.
    Index resolvePlaylistRecordByTitleArtist(const QString& text);
    // The full scan: every track's file resolved (relinking moved files), file IDs brought up
    // to date, missing categories restored, missing tracks reported. thread nullptr: in the
    // foreground on the main thread; otherwise the body of that background thread.
    void refreshDatabase(LibraryWorkerThread* thread);
    // A random sample of the library decides whether the full scan must run: on a background
    // thread at start-up (background true), in the foreground before an import. Main thread.
    void refreshDatabaseQuickScan(bool background);
    // Rewrites the saved events and playlist files that name oldName; kind is "category",
    // "track" or "playlist". Main thread.
    void fixPlaylistAndEventReferences(const QString& oldName, const QString& newName,
                                       const QString& kind);
    // One-shot: false suppresses the report of the next foreground scan; every scan sets it
    // back to true.
    bool refreshDatabaseShowReport() const { return scans_.showReport(); }
    void refreshDatabaseShowReport(bool on) { scans_.showReport(on); }
    // The background full scan's thread, and the scan started on it afresh.
    LibraryWorkerThread& RefreshDatabaseThread() { return scans_.backgroundThread(); }
    void refreshDatabaseInBackground() { scans_.startBackgroundScan(); }
    // True while a full scan, in the foreground or the background, is at work.
    bool refreshDatabaseRunning() const { return scans_.running(); }

    // ---- Library maintenance: entry resolution, Kelvara tags, tag queue, track text ----
    // An entry (title and artist, location, unique ID) as a record: 1 or more found, -1
    // not found, 0 after a reported error and for probeOnly when it would import or
    // create. Any thread: a worker reads under a ReadLock and has imports and new records
    // made on the main thread (so the main thread must not wait for such a worker).
    Index resolvePlaylistRecord(const QString& titleArtist, const QString& path,
                                const QString& uniqueID, bool importMissing, bool withProgress,
                                bool probeOnly);
    // The first steps of resolvePlaylistRecord alone, the entry's stored location and then
    // its unique ID: a record found here is the one resolvePlaylistRecord gives. They only
    // read, so several threads may look up at once. -1 when neither finds one.
    Index lookUpPlaylistRecord(const QString& path, const QString& uniqueID);
    // The location look-up alone: the record, -1 when none, 0 after a reported error.
    Index resolvePlaylistRecordByFilepath(const QString& path);
    // Forgets the relocation prefix list, as at program start. For tests.
    static void resetRelocationPrefixes();

    // Writes the record's values into its file's Kelvara tag; fields empty or {0}: all. A
    // locked file or a read-only volume is not written to; what came of it is returned for the
    // saves that tell the operator (tagwrite::tellUnwritten).
    TagWriteResult updateTag(Index record, std::int64_t sortMode, bool changeModDate,
                             const std::vector<int>& fields = {});
    // Overwrites the record's values from the file's Kelvara tag. Main thread. False after a
    // reported failure part-way.
    bool copyKelvTagToRecord(Index record, const QFileInfo& file);

    // The tag-write queue (one request per record, a later one for the same record widening
    // the earlier) and its low-priority worker, which tells in the report window each file
    // whose tag it could not write. Queue and start on the main thread.
    void updateTags(Index record, bool changeModDate, int field);
    Index updateTagsPending() const;
    void updateTagsStart();
    // At quit: stops the worker after its current record, then writes what is left on the
    // calling (main) thread with the wait window's progress.
    void updateTagsDrain();
    // Stops every thread of the library (refresh, rotation refresh, tag writes), as its
    // destruction would, for a program end that leaves its memory to the system.
    void endThreadsForExit();
    class UpdateTagsThread* updateTagsThread() const {
        return updateTagsThread_.get();
    }

    // The track information text of the tag tips; empty for an index outside 1..recordCount.
    QString formatSongTag(Index record);

  private:
    // Categories and rotation.
    void addCategoryNames(const QString& text);
    void moveCategory(Index from, Index to);
    void swapCategories(Index a, Index b);
    void sortCategoryEntries();
    // Runs a change that may move or remove entries of the category list, then tells the
    // window where each entry went (found by its name), once for the outermost change.
    void renumberingCategories(const std::function<void()>& change);
    // The entry of that name, the one written alike first, else the first ignoring case;
    // 0 when none (or for the empty name).
    Index categoryEntry(const QString& name) const;
    void copyRotationColumn(Index from, Index to);
    void stripExclude(bool rules, const QString& name);
    void renameExclude(bool rules, const QString& oldName, const QString& newName);

    // Maintenance.
    TagWriteResult updateTagWith(Index record, std::int64_t sortMode, bool changeModDate,
                                 const std::vector<int>& fields,
                                 const std::optional<QString>& hotKey);
    class UpdateTagsThread& ensureUpdateTagsThread();

    // The blocks' classes work on the store's records and tables.
    friend class RotationTable;
    friend class LibrarySearch;
    friend class LibrarySort;
    friend class LibraryExportRun;
    friend class LibraryImportRun;

    // The state of the blocks above. The threads come last: destroyed first, each ends
    // before anything it reads goes.
    LibrarySearch search_{*this};
    LibrarySort sort_{*this};
    std::function<void(Index)> recordCleared_;
    QString lastProgress_;  // the empty-category clean-up's last progress text
    bool renumberingCategories_ = false;
    RefreshShoeboxThread refreshShoeboxThread_;
    LibraryScanControl scans_{*this};
    std::shared_ptr<UpdateTagsThread> updateTagsThread_;
};
