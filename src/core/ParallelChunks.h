#pragma once
// Work over a large range of independent items, split into chunks that run side by side on
// a few threads, the calling thread among them; returns when every chunk is done. A chunk
// must touch only what belongs to its own items. Small ranges stay on the calling thread.
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "core/CatchAll.h"

namespace parallel {

inline constexpr std::size_t kMaxThreads = 8;

// The number of threads a large range runs on: 0 (the default) for as many as the machine
// has, up to kMaxThreads; a test sets 1 to compare with the one-thread result, or more.
inline std::atomic<std::size_t>& threadsSetting() {
    static std::atomic<std::size_t> threads{0};
    return threads;
}

// How many chunks of at least `minChunk` items (one at the least) `count` items make.
inline std::size_t chunkCount(std::size_t count, std::size_t minChunk) {
    const std::size_t setting = threadsSetting().load();
    const std::size_t available =
        setting > 0
            ? setting
            : std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads);
    return std::min(available,
                    std::max<std::size_t>(1, count / std::max<std::size_t>(1, minChunk)));
}

// Runs body(from, to) over [0, count) in chunkCount(count, minChunk) chunks, chunk t from
// count * t / chunks. Each chunk runs inside catchAll under `name`; returns false when one
// of them failed (and was reported).
template <class Body>
bool forChunks(const char* name, std::size_t count, const Body& body, std::size_t minChunk = 8192) {
    const std::size_t chunks = chunkCount(count, minChunk);
    std::atomic<bool> failed{false};
    auto run = [&](std::size_t t) {
        const std::size_t from = count * t / chunks;
        const std::size_t to = count * (t + 1) / chunks;
        const bool done = catchAll(
            name,
            [&] {
                body(from, to);
                return true;
            },
            false);
        if (!done) failed.store(true);
    };
    std::vector<std::thread> workers;
    workers.reserve(chunks - 1);
    for (std::size_t t = 1; t < chunks; ++t) workers.emplace_back(run, t);
    run(0);
    for (std::thread& w : workers) w.join();
    return !failed.load();
}

// Runs work(0) .. work(pieces - 1) on up to `threads` threads (the global pool's and the
// calling one), each taking the next piece not yet taken, so that a thread that starts late
// or runs slowly holds up no one; returns when all are done, and throws the first failure
// of a piece then (the caller decides what a failure ends). Pool threads are borrowed, not
// started; where the pool has none free, fewer threads run.
inline void forPieces(const char* name, int pieces, int threads,
                      const std::function<void(int)>& work) {
    if (pieces <= 0) return;
    std::atomic<int> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    const auto take = [&] {
        for (int k = next++; k < pieces; k = next++) {
            try {
                work(k);
            } catch (...) {
                const std::lock_guard lock(failed);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    const int helpers = std::clamp(threads, 1, pieces) - 1;
    std::latch done(helpers);
    for (int t = 0; t < helpers; ++t) {
        const auto helper = [&] {
            catchAll(name, take);
            done.count_down();
        };
        if (!QThreadPool::globalInstance()->tryStart(helper)) done.count_down();
    }
    take();
    done.wait();
    if (failure) std::rethrow_exception(failure);
}

// std::stable_sort of `items` by `less`, with the same result: the chunks sorted side by
// side, then neighbours merged pairwise, the left one first, so equal items keep their
// order. Returns false when a part failed (reported under `name`).
template <class Item, class Less>
bool stableSort(const char* name, std::vector<Item>& items, const Less& less,
                std::size_t minChunk = 8192) {
    const std::size_t count = items.size();
    const std::size_t chunks = chunkCount(count, minChunk);
    auto at = [&](std::size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    bool ok = forChunks(
        name, count,
        [&](std::size_t from, std::size_t to) { std::stable_sort(at(from), at(to), less); },
        minChunk);
    std::vector<std::size_t> bounds;
    for (std::size_t t = 0; t <= chunks; ++t) bounds.push_back(count * t / chunks);
    while (ok && bounds.size() > 2) {
        const std::size_t pairs = (bounds.size() - 1) / 2;
        ok = forChunks(
            name, pairs,
            [&](std::size_t from, std::size_t to) {
                for (std::size_t p = from; p < to; ++p) {
                    std::inplace_merge(at(bounds[2 * p]), at(bounds[2 * p + 1]),
                                       at(bounds[2 * p + 2]), less);
                }
            },
            1);
        std::vector<std::size_t> merged;
        for (std::size_t i = 0; i < bounds.size(); i += 2) merged.push_back(bounds[i]);
        if (merged.back() != count) merged.push_back(count);
        bounds = std::move(merged);
    }
    return ok;
}

}  // namespace parallel
