#include "library/zuDbData.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cassert>
#include <memory>

#include "core/RuntimeException.h"
#include "core/encodedecode_time.h"

namespace {

// Read holds of the current thread, per store, so that a ReadLock nests and a writer can
// tell that its thread still reads.
struct ReadHold {
    const zuDbData* store;
    int depth;
};
thread_local std::vector<ReadHold> tlsReadHolds;

int& readDepth(const zuDbData* store) {
    for (auto& hold : tlsReadHolds) {
        if (hold.store == store) return hold.depth;
    }
    tlsReadHolds.push_back({store, 0});
    return tlsReadHolds.back().depth;
}

void dropReadHold(const zuDbData* store) {
    std::erase_if(tlsReadHolds,
                  [store](const ReadHold& h) { return h.store == store && h.depth == 0; });
}

// The store belongs to the main thread, which reads it without a lock: a writer on any
// other thread would race those reads. Without an application every thread is the main one.
void requireMainThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread()) return;
    assert(!"a record store writer runs off the main thread");
    throw RuntimeException(
        QStringLiteral("zuDbData: a record store writer was called off the main thread"));
}

}  // namespace

zuDbData::zuDbData() {
    songMaxFields_ = kColumnBound;
    resizeTables(kInitialBound);
}

zuDbData::~zuDbData() = default;

zuDbData::ReadLock::ReadLock(const zuDbData& store) : store_(store), locked_(false) {
    int& depth = readDepth(&store);
    // The writing thread already excludes every other thread.
    if (depth == 0 && store.writer_.load() != std::this_thread::get_id()) {
        store.mutex_.lock_shared();
        locked_ = true;
    }
    ++depth;
}

zuDbData::ReadLock::~ReadLock() {
    int& depth = readDepth(&store_);
    --depth;
    if (depth == 0) dropReadHold(&store_);
    if (locked_) store_.mutex_.unlock_shared();
}

zuDbData::WriteLock::WriteLock(const zuDbData& store, Touches touches)
    : store_(store), locked_(false), countChange_(store, touches) {
    requireMainThread();
    const auto me = std::this_thread::get_id();
    if (store.writer_.load() == me) return;  // nested inside another writer
    for (const auto& hold : tlsReadHolds) {
        if (hold.store == &store && hold.depth > 0) {
            throw RuntimeException(QStringLiteral(
                "zuDbData: a record store writer was called while this thread holds a ReadLock"));
        }
    }
    store.writersWaiting_.fetch_add(1);
    store.mutex_.lock();
    store.writersWaiting_.fetch_sub(1);
    store.writer_.store(me);
    locked_ = true;
}

void zuDbData::letWritersFirst() const {
    while (writersWaiting_.load() > 0) std::this_thread::yield();
}

zuDbData::WriteLock::~WriteLock() {
    if (!locked_) return;
    store_.writer_.store(std::thread::id{});
    store_.mutex_.unlock();
}

void zuDbData::resizeTables(Index bound) {
    if (bound <= recordBound_) return;  // tables never shrink
    reserveTables(bound);
    makeRecords(bound);
}

void zuDbData::reserveTables(Index bound) {
    const size_t size = static_cast<size_t>(bound) + 1;
    for (auto& order : dissort_) {
        if (order.size() < size) order.resize(size, 0);
    }
    chunks_.reserve(chunksFor(bound));
    rotationTable_.growSlotBound(bound);
}

void zuDbData::makeRecords(Index bound) {
    const size_t chunksNeeded = chunksFor(bound);
    while (chunks_.size() < chunksNeeded) {
        std::unique_ptr<Record[]> chunk = recordsAhead_ ? recordsAhead_->take() : nullptr;
        if (!chunk) {
            recordsAhead_.reset();
            chunk = std::make_unique<Record[]>(size_t{1} << kChunkBits);
        }
        chunks_.push_back(std::move(chunk));
    }
    recordBound_ = std::max(recordBound_, bound);
}

void zuDbData::makeRecordsAhead(Index bound) {
    const size_t chunksNeeded = chunksFor(bound);
    recordsAhead_.reset();
    if (chunksNeeded > chunks_.size()) {
        // As many ready as a growth step's room, which the load's end takes at once.
        constexpr size_t kLead = (kGrowthStep >> kChunkBits) + 6;
        recordsAhead_ = std::make_unique<StorageAhead<Record>>(chunksNeeded - chunks_.size(),
                                                               size_t{1} << kChunkBits, kLead);
    }
}

zuDbData::Index zuDbData::appendRecordHeld() {
    const Index index = totalRecordCount_ + 1;
    // Tables reserved ahead of a load get each chunk of records as its first record comes,
    // while it is still in the cache.
    if (index > recordBound_)
        makeRecords(std::max(index, std::min(index | kChunkMask, songMaxRecordSpace_)));
    // The counts move only once the slot exists, so a failure never hands out a record that
    // callers would then write as record 0.
    Record& r = rec(index);
    totalRecordCount_ = index;
    ++totalTrackCount_;
    // Cleared in place: the slot may hold a record handed out before (a merged duplicate).
    std::destroy_at(&r);
    std::construct_at(&r);
    for (const int mode : kMaintainedSortModes) {
        dissort_[static_cast<size_t>(mode)][static_cast<size_t>(totalTrackCount_)] =
            static_cast<std::int32_t>(index);
    }
    return index;
}

bool zuDbData::resolve(Index& index, std::int64_t sortMode) const {
    if (index < 0 || index > songMaxRecordSpace_) return false;
    if (sortMode != 0) {
        if (sortMode < 0 || sortMode > kSortModeBound) return false;
        index = dissort(index, static_cast<int>(sortMode));
    }
    return hasRecord(index);
}

zuDbData::Index zuDbData::dissort(Index position, int sortMode) const {
    if (sortMode < 0 || sortMode > kSortModeBound) return 0;
    const auto& order = dissort_[static_cast<size_t>(sortMode)];
    if (position < 0 || position >= static_cast<Index>(order.size())) return 0;
    return order[static_cast<size_t>(position)];
}

QString zuDbData::column(Index index, std::int64_t sortMode, int col) const {
    if (!resolve(index, sortMode)) return {};
    return rec(index).song[static_cast<size_t>(col)];
}

void zuDbData::setColumn(Index index, std::int64_t sortMode, int col, const QString& value) {
    constexpr int kArtist = 2, kCategories = 6;
    WriteLock lock(
        *this, col == kArtist || col == kCategories ? Touches::Anything : Touches::NoRotationField);
    if (!resolve(index, sortMode)) return;
    RecordColumns& song = rec(index).song;
    if (value.isEmpty()) {
        song.clear(static_cast<size_t>(col));  // emptying a rare column makes no room for it
    } else {
        song[static_cast<size_t>(col)] = value;
    }
}

std::int64_t zuDbData::shoebox(Index recordSlot, int category) {
    return rotationTable_.get(recordSlot, category);
}

void zuDbData::shoebox(Index recordSlot, int category, std::int64_t value) {
    rotationTable_.set(recordSlot, category, value);
}

double zuDbData::leadingNumber(QStringView text) { return encodedecode::leadingNumber(text); }
