#include "library/RotationTable.h"

#include <QString>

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
    if (owner_.load() == std::this_thread::get_id()) return access();
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    bool askedStop = false;
    if (!lock.owns_lock()) {
        // A refresh (or another accessor) holds the table: ask a refresh to stop and wait.
        stop_.store(true);
        askedStop = true;
        lock.lock();
    }
    struct LetGo {
        std::unique_lock<std::mutex>& lock;
        std::atomic<bool>& stop;
        bool askedStop;
        ~LetGo() {
            lock.unlock();
            if (askedStop) stop.store(false);
        }
    } letGo{lock, stop_, askedStop};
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

void RotationTable::growSlotBound(Index bound) {
    if (bound > slotBound_.load()) slotBound_.store(bound);
}

RotationTable::Hold::Hold(RotationTable& table) : table_(table), lock_(table.mutex_) {
    table_.owner_.store(std::this_thread::get_id());
    table_.refreshing_.store(true);
}

RotationTable::Hold::~Hold() {
    table_.refreshing_.store(false);
    table_.owner_.store(std::thread::id{});
}
