// The record index against a plain map of the same keys: inserts, replacements and removals
// in a random order, with hashes squeezed into a few values so that probe runs collide, wrap
// round the table's end and close up after removals.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "library/RecordIndex.h"

namespace {

// Records 0..n-1 carry keys; a record's key is what `keys` holds for it.
struct Model {
    std::vector<int> keys;                     // record -> key (-1: none)
    std::map<int, RecordIndex::Index> holder;  // key -> record
};

TEST(RecordIndexTest, AgreesWithAMapThroughInsertsReplacementsAndRemovals) {
    for (const std::size_t hashes : {std::size_t{3}, std::size_t{61}, std::size_t{1} << 40}) {
        SCOPED_TRACE(hashes);
        std::mt19937 rng(7);
        constexpr int kRecords = 300;
        constexpr int kKeys = 200;
        Model m;
        m.keys.assign(kRecords, -1);
        RecordIndex index;
        auto hashOf = [&](int key) { return static_cast<std::size_t>(key * 2654435761u) % hashes; };
        auto sameAs = [&](int key) {
            return [&m, key](RecordIndex::Index r) { return m.keys[r] == key; };
        };
        // The store's moves: a record's entry goes before its key changes.
        auto dropOwn = [&](int old, int r) {
            const auto it = m.holder.find(old);
            if (it != m.holder.end() && it->second == r) m.holder.erase(it);
            index.erase(hashOf(old), r);
        };
        for (int step = 0; step < 20000; ++step) {
            const int r = static_cast<int>(rng() % kRecords);
            const int key = static_cast<int>(rng() % kKeys);
            const int old = m.keys[static_cast<std::size_t>(r)];
            switch (rng() % 3) {
                case 0: {  // the key unless another record holds it
                    const auto found = index.find(hashOf(key), sameAs(key));
                    const auto it = m.holder.find(key);
                    ASSERT_EQ(found, it == m.holder.end() ? -1 : it->second);
                    if (found != -1) break;
                    if (old != -1) dropOwn(old, r);
                    ASSERT_EQ(index.findOrInsert(hashOf(key), r, sameAs(key)), -1);
                    m.holder[key] = r;
                    m.keys[static_cast<std::size_t>(r)] = key;
                    break;
                }
                case 1: {  // the key, taken from any record that held it
                    if (old != -1 && old != key) dropOwn(old, r);
                    index.insertOrAssign(hashOf(key), r, sameAs(key));
                    m.holder[key] = r;
                    m.keys[static_cast<std::size_t>(r)] = key;
                    break;
                }
                default:  // no key
                    if (old == -1) break;
                    dropOwn(old, r);
                    m.keys[static_cast<std::size_t>(r)] = -1;
                    break;
            }
            ASSERT_EQ(index.size(), static_cast<qsizetype>(m.holder.size())) << step;
        }
        for (int key = 0; key < kKeys; ++key) {
            const auto it = m.holder.find(key);
            EXPECT_EQ(index.find(hashOf(key), sameAs(key)), it == m.holder.end() ? -1 : it->second)
                << key;
        }
        // Reserving room keeps every entry.
        index.reserve(5000);
        for (const auto& [key, record] : m.holder)
            EXPECT_EQ(index.find(hashOf(key), sameAs(key)), record);
    }
}

}  // namespace
