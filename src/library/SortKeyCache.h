#pragma once
// The folded forms of the records' text sort keys (title, artist, album and year orders),
// kept so that rebuilding an order does not fold every key again. A record's folded key is
// reused while its key field is the very string it was folded from (the copy held here keeps
// that string's data alive, so a new key never looks like the old one); a key that was
// cleared or rebuilt since is folded again on the next use.
//
// Used under the store's write lock by the sort; not thread-safe on its own.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "library/SortText.h"

class SortKeyCache {
  public:
    using Index = std::int64_t;

    // The slot of a text-keyed sort mode (1, 2, 7, 9); -1 for any other mode.
    static int slotOf(std::int64_t mode);
    // Makes room for records 0..last in the slot; folded() for them then moves nothing, so
    // references it gave stay valid.
    void cover(int slot, Index last);
    // The folded form of `key`, the record's current key text of the slot.
    const QString& folded(int slot, Index record, const QString& key);
    // SortText::foldedPrefix of the folded key, valid after folded() for the record.
    SortText::Prefix prefix(int slot, Index record) const {
        return slots_[static_cast<size_t>(slot)].prefix[static_cast<size_t>(record)];
    }

  private:
    struct Slot {
        std::vector<QString> source;  // the key strings the folds were made from
        std::vector<QString> folded;
        std::vector<SortText::Prefix> prefix;
    };
    std::array<Slot, 4> slots_;
};
