#pragma once
// The library's stored sort orders: the per-record keys (built on the records where not
// built), their folded forms (SortKeyCache, owned here), and the rebuild of one order or of
// all of them.
//
// A rebuild holds the store's write lock from its first read to its write-back and never
// lets events run inside: the keys are built and folded first, the work list is sorted on
// those fixed keys, and the column is written back in one step. The main-loop tick runs only
// between two orders.
#include <atomic>
#include <cstdint>
#include <vector>

#include "library/LibrarySortMark.h"
#include "library/SortKeyCache.h"
#include "library/SortText.h"

class zuDb;

class LibrarySort {
  public:
    using Index = std::int64_t;

    explicit LibrarySort(zuDb& db) : db_(db) {}
    LibrarySort(const LibrarySort&) = delete;
    LibrarySort& operator=(const LibrarySort&) = delete;

    // Rebuilds one stored order from its keys; a failure is reported with the step it
    // reached. Throws OutOfBoundsException for a mode outside 0..20. False when the order
    // was not checked (a failure, or a rebuild of it already under way).
    bool rebuild(std::int64_t mode);
    // Rebuilds one order (-1: every maintained one), with the wait window's progress and
    // the main-loop tick between two orders on the main thread; marks the library changed
    // when an order was written back. False when an order was not checked.
    bool rebuildOrders(std::int64_t mode);
    // Every maintained order at the end of a load. The orders of a file whose bytes were
    // found sorted before (librarysortmark) are in place: only the keys their rebuild would
    // have built are built (the title, artist and album look-ups and the lengths read them).
    // A file found sorted now is noted so.
    void rebuildOrdersAfterLoad();
    // How many times an order was written back since the store was made.
    std::uint64_t writeBacks() const { return writeBacks_.load(); }

  private:
    // One entry of the work list: a record and its key of the order.
    struct Entry {
        std::int32_t record;
        SortText::Prefix prefix;  // SortText::foldedPrefix of *text
        double number;
        const QString* text;  // folded text key; for the time order the title key
    };
    // How far a rebuild got, for its error report.
    struct Progress {
        int stage = 0;
        qsizetype entries = 0;
    };

    // Builds the record's key of the order; touches that record alone (any thread).
    void buildKey(Index record, std::int64_t mode);
    // Every maintained order's keys where not built.
    void buildKeys();
    // The steps of a rebuild, under the write lock.
    void rebuildHeld(std::int64_t mode, Progress& progress);
    std::vector<Entry> collect(const std::vector<std::int32_t>& column, Progress& progress,
                               Index& highest) const;
    // Builds the missing keys and gives every entry its record's key.
    void keyEntries(std::int64_t mode, std::vector<Entry>& work, Index highest);
    static int compareText(const Entry& a, const Entry& b);
    // True when the entries stand in the order of their keys already.
    static bool inOrder(std::int64_t mode, const std::vector<Entry>& work);
    // A stable sort of the entries by their keys; false when it failed.
    static bool sortEntries(std::int64_t mode, std::vector<Entry>& work);

    zuDb& db_;
    SortKeyCache keys_;                         // folded text sort keys, used under the write lock
    std::atomic<std::uint64_t> writeBacks_{0};  // read by the sorting thread after its run
};
