#pragma once
// A hash index from a record's key (its path, its unique ID) to the record, that keeps no
// copy of the key: each entry is the key's hash and the record's number, eight bytes, and the
// record itself holds the key's text. A look-up compares texts only for an entry whose hash
// agrees, by asking the caller whether that record's key is the one looked for.
//
// An entry must name a record whose key is the entry's (the store changes a record's key only
// after moving its entry). Open addressing with linear probing: an insert into a table of a
// million records touches one cache line and no heap block, where a node table would touch
// a node of its own; removal shifts the entries after it back, so no tombstones build up.
#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class RecordIndex {
  public:
    using Index = std::int64_t;

    qsizetype size() const { return count_; }
    void clear() {
        slots_.clear();
        count_ = 0;
    }
    // Room for `records` entries without growing.
    void reserve(qsizetype records) {
        if (records > 0 && static_cast<std::size_t>(records) * 2 > slots_.size())
            rehash(capacityFor(static_cast<std::size_t>(records)));
    }

    // The record whose key `same(record)` says is the one of `hash`; -1 when none.
    template <class Same>
    Index find(std::size_t hash, const Same& same) const {
        if (slots_.empty()) return -1;
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t at = home(tag);; at = next(at)) {
            const Slot& s = slots_[at];
            if (s.record == 0) return -1;
            if (s.tag == tag && same(recordOf(s))) return recordOf(s);
        }
    }
    // Starts fetching the slot a probe for `hash` begins at, so that an insert made a little
    // later finds it in the cache: a table of a million records is far larger than the cache,
    // and each probe's first slot would otherwise be a wait on memory.
    void prefetch(std::size_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[home(tagOf(hash))], 1, 3);
    }
    // The holder of the key when there is one (and nothing changes); otherwise `record` is
    // entered under it and -1 returned.
    template <class Same>
    Index findOrInsert(std::size_t hash, Index record, const Same& same) {
        growForOneMore();
        const std::uint32_t tag = tagOf(hash);
        Slot& s = slotFor(tag, same);
        if (s.record != 0) return recordOf(s);
        s = Slot{tag, static_cast<std::uint32_t>(record + 1)};
        ++count_;
        return -1;
    }
    // Enters `record` under the key, in place of the record that held it.
    template <class Same>
    void insertOrAssign(std::size_t hash, Index record, const Same& same) {
        growForOneMore();
        const std::uint32_t tag = tagOf(hash);
        Slot& s = slotFor(tag, same);
        if (s.record == 0) {
            s.tag = tag;
            ++count_;
        }
        s.record = static_cast<std::uint32_t>(record + 1);
    }
    // Removes the entry of `record` under `hash`, when the record holds one there.
    void erase(std::size_t hash, Index record) {
        if (slots_.empty()) return;
        const std::uint32_t tag = tagOf(hash);
        const auto wanted = static_cast<std::uint32_t>(record + 1);
        std::size_t at = home(tag);
        for (; slots_[at].record != 0; at = next(at)) {
            if (slots_[at].tag == tag && slots_[at].record == wanted) break;
        }
        if (slots_[at].record == 0) return;
        // Each entry after the gap that may not be passed over moves into it.
        std::size_t gap = at;
        for (std::size_t k = next(gap); slots_[k].record != 0; k = next(k)) {
            const std::size_t want = home(slots_[k].tag);
            // k's entry belongs at `want`; it may fill the gap when the gap lies on its way
            // from `want` to k (cyclically).
            const bool onItsWay = gap <= k ? (want <= gap || want > k) : (want <= gap && want > k);
            if (onItsWay) {
                slots_[gap] = slots_[k];
                gap = k;
            }
        }
        slots_[gap] = Slot{};
        --count_;
    }

  private:
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t record = 0;  // the record's number + 1; 0: free
    };

    // The slot holding the key of `tag` that `same` accepts, or else the free slot that
    // ends its probe (where the key would go). The table has a free slot.
    template <class Same>
    Slot& slotFor(std::uint32_t tag, const Same& same) {
        std::size_t at = home(tag);
        for (; slots_[at].record != 0; at = next(at)) {
            Slot& s = slots_[at];
            if (s.tag == tag && same(recordOf(s))) return s;
        }
        return slots_[at];
    }
    static std::uint32_t tagOf(std::size_t hash) {
        return static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32));
    }
    static Index recordOf(const Slot& s) { return static_cast<Index>(s.record) - 1; }
    static std::size_t capacityFor(std::size_t entries) {
        return std::bit_ceil(std::max<std::size_t>(entries * 2, 16));
    }
    // The slot a tag starts from: the high bits of a multiplicative mix, so that tags that
    // differ only in their high bits still spread.
    std::size_t home(std::uint32_t tag) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(tag) * 0x9E3779B97F4A7C15ull) >>
                                        shift_);
    }
    std::size_t next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }
    // At most half the slots are used, so probes stay short.
    void growForOneMore() {
        if (static_cast<std::size_t>(count_ + 1) * 2 > slots_.size())
            rehash(capacityFor(static_cast<std::size_t>(count_ + 1)));
    }
    void rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        shift_ = 64 - std::countr_zero(capacity);
        for (const Slot& s : old) {
            if (s.record == 0) continue;
            std::size_t at = home(s.tag);
            while (slots_[at].record != 0) at = next(at);
            slots_[at] = s;
        }
    }

    std::vector<Slot> slots_;
    int shift_ = 64;
    qsizetype count_ = 0;
};
