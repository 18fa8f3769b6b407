#pragma once
// The load of "Kelvara Database" into the library object, step by step: the start of a
// load, opening the file (recovering a missing one, refusing what is not a regular file),
// the header, the record loop, the check that the file looked whole (a damaged one is kept
// aside and the backup protected), and the stored sort orders. zuDb.dbLoad runs it; the
// category, rotation and post-load steps that follow stay the library object's.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

#include "library/LibraryFileCheck.h"
#include "library/ProgressSteps.h"
#include "library/RecordBlockReader.h"
#include "library/RepeatedTexts.h"
#include "library/zuDb.h"

class DatabaseLoader {
  public:
    using Index = zuDb::Index;

    DatabaseLoader(zuDb& db, zuDb::LoadState& state);

    // The whole load (zuDb.dbLoad).
    void load();
    // Reads the record blocks of a database file's bytes into the store.
    void readRecords(QByteArrayView bytes);
    // The sort-order check after the record blocks, then the sort.
    void afterRecords();
    // The choice of the operator for a library read in part: the whole backup's records
    // added to the library held (`replaceKnown`: the backup chosen, its records replacing
    // those it shares with the library, which keep their indexes, and the library's others
    // cleared). False, with nothing changed, when the backup is not whole.
    bool addBackup(bool replaceKnown);

  private:
    // The first steps; false when there is no data folder (reported).
    bool start();
    // A missing or empty database with a whole "_temp" or backup beside it takes its place.
    void recoverMissingDatabase(const QString& dbPath);
    // Opens and reads the database, or creates a missing one.
    void readDatabase(const QString& dbPath);
    void createEmptyDatabase(const QString& dbPath);
    // A file that does not look whole is kept as it was under a dated name, and the
    // library from it never replaces the backup.
    void checkFileWasWhole(const QString& dbPath);
    // A damaged file of which no track could be read: the library is read from a whole
    // backup instead, or, without one, marked as never to be saved over the file.
    void loadWholeBackup(const QString& backupPath, const QString& found, const QString& kept);
    // A damaged file that gave tracks: the operator is offered the choice (the backup beside
    // it compared with what was read), and until then nothing is written from the library.
    void offerChoice(const QString& found, const QString& kept, const QString& backupPath);
    bool adding() const { return firstAdded_ > 0; }
    void takeKnownBlock(Index known);
    void clearRecordsTheBackupLacks();

    // Reads the header; false when the file has none. `next` is left where the record
    // loop starts.
    bool readHeader(QByteArrayView bytes, qsizetype& next);
    // The record loop's start for a file whose header was overwritten; false when the file
    // holds no whole track blocks either.
    bool readWithoutHeader(QByteArrayView bytes, qsizetype& next);
    void readHeaderLines(QByteArrayView bytes, qsizetype next);
    void sizeIndexTables(QByteArrayView rest);
    void showProgress();
    QByteArrayView repairedLine(QByteArrayView line);
    bool readsOnThreads(qsizetype recordBytes) const;
    static int readerThreads();
    // The record loop over the lines from `next`, on this thread alone.
    void readLines(QByteArrayView bytes, qsizetype next);
    // The same, with the lines turned into staged values on reader threads.
    void readBlocksOnThreads(QByteArrayView bytes, qsizetype next);
    // Starts fetching the index slots a record's path and ID inserts will probe.
    void prefetchIndexSlots(const StagedGroup& group) const;
    void storeField(StagedField&& field);
    void endRecord();
    // The step from one record's end to the next slot.
    void nextRecord();
    void rebuildDamagedOldRecord();
    void giveBackSpareSlot();
    QString text(QByteArrayView value) const;

    zuDb& db_;
    zuDb::LoadState& state_;
    libraryfile::FileFindings findings_;
    Index headerTrackCount_ = 0;
    qsizetype recordDataStart_ = 0;  // after the header lines: where stray text counts as damage
    ProgressSteps percent_{0};
    Index lastCountShown_ = 0;
    // The slot receiving the fields being read.
    Index i_ = 0;
    zuDb::Record* current_ = nullptr;
    Index pendingDuplicate_ = -1;
    // The record's path came whole from its exact-path line: its path line is passed over.
    bool exactPathRead_ = false;
    // The record's hot keys, given to the table at its end: to the record kept when this one
    // is merged into it, since the slot then goes to the next record of the file.
    QStringList pendingHotkeys_;
    Index droppedRecords_ = 0;
    // Adding a backup's records to the library held: the first index the read hands out (0
    // for an ordinary load), whether a record the library holds takes a block's fields, and
    // the record the block being read names by its unique ID or its file, with the block's
    // ID and path as read.
    Index firstAdded_ = 0;
    bool replaceKnown_ = false;
    Index knownByID_ = 0;
    Index knownByPath_ = 0;
    QString blockID_;
    QString blockPath_;
    // The library's records that a block of the backup named (indexes below firstAdded_).
    std::vector<char> matched_;
    QByteArray repaired_;
    RepeatedTexts repeatedTexts_;
};
