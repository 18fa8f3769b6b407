#pragma once
// The rotation table: one column of record numbers per category (0..500), each grown on
// write; a slot never written reads 0. The rotation refresh holds the table while it
// rebuilds a category (Hold); any other accessor that finds it held asks the refresh to
// stop, waits for the table, and lets the refresh go on afterwards. On the holding thread
// reads and writes go straight through.
//
// Over the library it belongs to, the table's rotations are built, shuffled, spread by
// artist, brought in step with the records (the refresh) and drawn from; each of those takes
// the library object whose records the table numbers. The library object's shoebox entry
// points run them under their error traps; a step that another entry point names goes
// through that entry point, so that its failure is reported under its own name.
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringMatcher>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "library/FileCheckPacing.h"
#include "library/LibraryWorkerThread.h"
#include "library/RecordRenumbering.h"
#include "library/RotationRecordCache.h"

class zuDb;

class RotationTable {
  public:
    using Index = std::int64_t;
    static constexpr int kCategoryBound = 500;

    explicit RotationTable(Index slotBound) : slotBound_(slotBound) {}

    // Throw OutOfBoundsException outside slot 0..slotBound() or category 0..500 (and for a
    // value outside the 32-bit range).
    std::int64_t get(Index slot, int category);
    void set(Index slot, int category, std::int64_t value);

    Index slotBound() const { return slotBound_.load(); }
    // Grows the slot bound with the record tables; it never shrinks.
    void growSlotBound(Index bound);

    bool refreshing() const { return refreshing_.load(); }
    // Set while an accessor waits for the table; the refresh pauses until it is cleared.
    bool stopRequested() const { return stop_.load(); }
    void clearStopRequest() { stop_.store(false); }

    // The refresh's hold of the whole table for as long as it lives.
    class Hold {
      public:
        explicit Hold(RotationTable& table);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        bool stopRequested() const { return table_.stopRequested(); }

      private:
        RotationTable& table_;
        std::unique_lock<std::mutex> lock_;
    };

    // ---- Building and shuffling (zuDb.shoeboxLoad, shoeboxArtistEvenDistro,
    // shoeboxReshuffleCheck, shoeboxResuffleCategoryNow) ----
    // Fills the category's rotation from the title order, shuffled unless its mode is
    // "Never".
    void build(zuDb& db, Index category);
    // Moves entries 2..last so that one artist seldom plays twice in a row.
    void spreadArtists(zuDb& db, Index category, Index last);
    // Reshuffles the category when its mode says one is due (rotations passed or days).
    void reshuffleIfDue(zuDb& db, Index category);
    void reshuffleNow(zuDb& db, const QString& name, bool force);

    // ---- The refresh (zuDb.shoeboxRefresh and shoeboxRefreshCategory) ----
    // Brings one rotation in step with the library: entries that left the category go,
    // tracks new to it come in at random places. Takes the store's ReadLock and holds the
    // table while it works.
    void refreshCategory(zuDb& db, Index category);
    // Every category in turn, pausing while an accessor waits for the table; the body of
    // the background refresh.
    void refreshAll(zuDb& db, LibraryWorkerThread& thread);

    // ---- The draw (zuDb.shoeboxGetNextRecord and the reconciliations) ----
    // The next playable record of a category; -1 none (logged).
    Index nextRecord(zuDb& db, const QString& name);
    // Puts the record at `position` after the pointer (past the end: last).
    void moveRecord(zuDb& db, Index record, const QString& name, Index position);
    void reconcilePlayed(zuDb& db, Index record);
    void reconcile(zuDb& db, Index record, const QString& name);

    // ---- The two rotation files (zuDb.saveShoeboxRotationCache, loadRotationFiles) ----
    // "Kelvara Scheduler Prefs" and "Kelvara Rotation Cache"; false when either failed
    // (reported).
    bool saveFiles(zuDb& db);
    // The files read back, database file positions mapped through `renumber` to records.
    void loadFiles(zuDb& db, const RecordRenumbering& renumber);

  private:
    // "/" + name + "/", and whether "/" + categories + "/" holds such a key (ignoring case).
    static QString categoryKey(const QString& name);
    static bool holds(QStringView categories, QStringView key);

    // One category name, searched for many records: the same test as `holds`, with the search
    // prepared once. A record's categories are read as stored: doubled or trailing "/" only
    // add empty names, which a named category never matches.
    class CategoryMatch {
      public:
        explicit CategoryMatch(const QString& key);
        bool in(QStringView categories) const;

      private:
        bool sameIgnoringCase(QStringView field) const;

        QString key_;
        QString name_;
        QStringMatcher matcher_;
        bool wholeFields_;  // the name holds no "/"
    };
    // The refresh of one category, with the store read-locked and the table held.
    void refreshHeld(zuDb& db, Index category);
    // The two files' steps; a writer returns false after reporting its failure.
    bool writeSchedulerPrefs(zuDb& db);
    bool writeRotationCache(zuDb& db);
    void readRotationCache(zuDb& db, const RecordRenumbering& renumber);
    void readSchedulerPrefs(zuDb& db);

    // Column work in one hold of the table, each bounded as get and set are: positions
    // from..to (read as get reads them), values written from `from` on (as set writes them),
    // and the number of entries before the terminator.
    std::vector<std::int64_t> readEntries(int category, Index from, Index to);
    void writeEntries(int category, Index from, std::span<const std::int64_t> values);
    Index entryCount(int category);
    // Moves the pointer on by one, and on again for as long as `passOver` says so of the entry
    // it reaches, writing each step; returns the entry it stops on (0: the terminator).
    std::int64_t advanceWhile(int category, const std::function<bool(std::int64_t)>& passOver);

    // Runs `access` with the table held: directly on the holding thread, else under the
    // lock, asking a refresh that holds it to stop first.
    template <class F>
    auto withTable(F&& access);

    std::array<std::vector<std::int32_t>, kCategoryBound + 1> columns_;
    std::atomic<Index> slotBound_;
    std::mutex mutex_;
    std::atomic<std::thread::id> owner_{};
    std::atomic<bool> refreshing_{false};
    std::atomic<bool> stop_{false};
    FileCheckPacing fileChecks_;   // the draw's file checks
    RotationRecordCache records_;  // memberships and artist numbers kept between draws
};
