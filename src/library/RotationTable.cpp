/*
 * Keeps the category columns behind one mutex and checks slots, categories and values before they
 * reach a column. Column work goes through withTable, which takes the mutex or, on the thread that
 * already owns the table, runs straight on. A Hold takes the same mutex for longer and records its
 * thread as owner, so the accessors work inside it. In a column slot 1 is the pointer and the
 * entries run from slot 2 to the first 0; a slot beyond the column's end reads 0 and so ends a
 * rotation too.
 */
#include "library/RotationTable.h"

#include <QString>
#include <algorithm>

#include "core/RuntimeException.h"

namespace {

void checkBounds(RotationTable::Index slot, int category, RotationTable::Index slotBound) {
    if (slot < 0 || slot > slotBound || category < 0 || category > RotationTable::kCategoryBound) {
        throw OutOfBoundsException(QStringLiteral("shoeboxA(%1, %2) is outside 0..%3, 0..%4")
                                       .arg(slot)
                                       .arg(category)
                                       .arg(slotBound)
                                       .arg(RotationTable::kCategoryBound));
    }
}

}  // namespace

template <class F>
auto RotationTable::withTable(F&& access) {
    // Only this thread stores its own id, so the test needs no lock. Without it a nested access
    // would lock the mutex a second time on one thread, which std::mutex does not allow.
    if (owner_.load() == std::this_thread::get_id()) return access();
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    bool askedStop = false;
    if (!lock.owns_lock()) {
        // A refresh (or another accessor) holds the table: ask a refresh to stop and wait.
        stop_.store(true);
        askedStop = true;
        lock.lock();
    }
    // While the access runs this thread owns the table, so that what it calls may read and
    // write the table too.
    owner_.store(std::this_thread::get_id());
    // The destructor runs after access() has made its result, and also when it throws. The owner
    // is cleared before the unlock; the other way round it could wipe out the id of the next
    // holder.
    struct LetGo {
        std::unique_lock<std::mutex>& lock;
        std::atomic<bool>& stop;
        std::atomic<std::thread::id>& owner;
        bool askedStop;
        ~LetGo() {
            owner.store(std::thread::id{});
            lock.unlock();
            if (askedStop) stop.store(false);
        }
    } letGo{lock, stop_, owner_, askedStop};
    return access();
}

std::int64_t RotationTable::get(Index slot, int category) {
    checkBounds(slot, category, slotBound_.load());
    return withTable([&]() -> std::int64_t {
        const auto& column = columns_[static_cast<size_t>(category)];
        return slot < static_cast<Index>(column.size()) ? column[static_cast<size_t>(slot)] : 0;
    });
}

void RotationTable::set(Index slot, int category, std::int64_t value) {
    checkBounds(slot, category, slotBound_.load());
    if (value < INT32_MIN || value > INT32_MAX) {
        throw OutOfBoundsException(QStringLiteral("shoeboxA value %1 out of range").arg(value));
    }
    withTable([&] {
        auto& column = columns_[static_cast<size_t>(category)];
        if (slot >= static_cast<Index>(column.size())) {
            if (value == 0) return;  // unwritten slots read 0 already
            column.resize(static_cast<size_t>(slot) + 1, 0);
        }
        column[static_cast<size_t>(slot)] = static_cast<std::int32_t>(value);
    });
}

std::vector<std::int64_t> RotationTable::readEntries(int category, Index from, Index to) {
    checkBounds(from, category, slotBound_.load());
    checkBounds(to, category, slotBound_.load());
    return withTable([&] {
        const auto& column = columns_[static_cast<size_t>(category)];
        // With to below from the result is empty. For from 0, to 4 and a column of 3 slots, stored
        // is 3: three values are copied and the last two stay 0.
        std::vector<std::int64_t> values(static_cast<size_t>(std::max<Index>(to - from + 1, 0)), 0);
        const Index stored = std::min<Index>(to + 1, static_cast<Index>(column.size()));
        for (Index p = from; p < stored; ++p)
            values[static_cast<size_t>(p - from)] = column[static_cast<size_t>(p)];
        return values;
    });
}

void RotationTable::writeEntries(int category, Index from, std::span<const std::int64_t> values) {
    if (values.empty()) return;
    const Index to = from + static_cast<Index>(values.size()) - 1;
    checkBounds(from, category, slotBound_.load());
    checkBounds(to, category, slotBound_.load());
    // Tested before the first store, so a value out of range leaves the column as it was.
    for (const std::int64_t v : values) {
        if (v < INT32_MIN || v > INT32_MAX)
            throw OutOfBoundsException(QStringLiteral("shoeboxA value %1 out of range").arg(v));
    }
    withTable([&] {
        auto& column = columns_[static_cast<size_t>(category)];
        // Unwritten slots read 0 already: the column grows only for a value that is not 0.
        Index last = to;
        // A column of 4 slots given 7, 9, 0, 0 from slot 2: last drops from 5 to 3 and the column
        // keeps its size. Zeros for slots that exist are still written, since they may replace old
        // entries.
        while (last >= from && last >= static_cast<Index>(column.size()) &&
               values[static_cast<size_t>(last - from)] == 0)
            --last;
        if (last >= static_cast<Index>(column.size()))
            column.resize(static_cast<size_t>(last) + 1, 0);
        for (Index p = from; p <= last; ++p)
            column[static_cast<size_t>(p)] =
                static_cast<std::int32_t>(values[static_cast<size_t>(p - from)]);
    });
}

RotationTable::Index RotationTable::entryCount(int category) {
    return withTable([&]() -> Index {
        const auto& column = columns_[static_cast<size_t>(category)];
        const Index bound = slotBound_.load();
        Index n = 0;
        for (;;) {
            const Index p = n + 2;
            checkBounds(p, category, bound);
            if (p >= static_cast<Index>(column.size()) || column[static_cast<size_t>(p)] == 0)
                return n;
            ++n;
        }
    });
}

std::int64_t RotationTable::advanceWhile(int category,
                                         const std::function<bool(std::int64_t)>& passOver) {
    checkBounds(1, category, slotBound_.load());
    return withTable([&]() -> std::int64_t {
        auto& column = columns_[static_cast<size_t>(category)];
        if (column.size() < 2) column.resize(2, 0);
        // The bound only grows, and not while this thread holds the table: a position within
        // the bound read once needs no further test.
        const Index bound = slotBound_.load();
        // column[1] is read afresh in each round, as passOver runs with the table owned and may
        // write it. The pointer stays on the terminator when that is reached.
        for (;;) {
            const Index p = static_cast<Index>(column[1]) + 1;
            if (p > INT32_MAX)
                throw OutOfBoundsException(QStringLiteral("shoeboxA value %1 out of range").arg(p));
            column[1] = static_cast<std::int32_t>(p);
            if (p > bound) checkBounds(p, category, slotBound_.load());
            const std::int64_t entry =
                p < static_cast<Index>(column.size()) ? column[static_cast<size_t>(p)] : 0;
            if (entry == 0 || !passOver(entry)) return entry;
        }
    });
}

void RotationTable::growSlotBound(Index bound) {
    if (bound > slotBound_.load()) slotBound_.store(bound);
}

// Waits for the mutex without setting stop_. A Hold must not be made on a thread that already owns
// the table.
RotationTable::Hold::Hold(RotationTable& table) : table_(table), lock_(table.mutex_) {
    table_.owner_.store(std::this_thread::get_id());
    table_.refreshing_.store(true);
}

RotationTable::Hold::~Hold() {
    // The body runs before lock_ is destroyed, so both marks are cleared while the mutex is still
    // held.
    table_.refreshing_.store(false);
    table_.owner_.store(std::thread::id{});
}
