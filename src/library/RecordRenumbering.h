#pragma once
// Where each record of a database file landed in the store: the file's records are numbered
// 1, 2, 3... in the order they are read, and a record merged into an earlier duplicate has no
// place of its own. The rotation cache names records by those file numbers.
//
// The file numbers are dense and rise one by one, so the map is a table indexed by them
// rather than a hash: the load adds one entry a record without a look-up.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class RecordRenumbering {
  public:
    using Index = std::int64_t;

    RecordRenumbering() = default;
    RecordRenumbering(std::initializer_list<std::pair<Index, Index>> entries) {
        for (const auto& [fileNumber, record] : entries) set(fileNumber, record);
    }

    void reserve(Index records) {
        if (records > 0) loaded_.reserve(static_cast<std::size_t>(records) + 1);
    }
    // The file's record `fileNumber` (from 1) is the store's `record`; 0 or less: not kept.
    void set(Index fileNumber, Index record) {
        if (fileNumber < 1) return;
        const auto at = static_cast<std::size_t>(fileNumber);
        if (loaded_.size() <= at) loaded_.resize(at + 1, 0);
        loaded_[at] = record > 0 ? record : 0;
    }
    // The record the file's record `fileNumber` became; 0 when it has none (merged, or
    // beyond the records read).
    Index find(Index fileNumber) const {
        if (fileNumber < 1 || fileNumber >= static_cast<Index>(loaded_.size())) return 0;
        return loaded_[static_cast<std::size_t>(fileNumber)];
    }

  private:
    std::vector<Index> loaded_;  // [file number] -> record; [0] unused
};
