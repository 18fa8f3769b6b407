#pragma once
// Work over a large range of independent items, split into chunks that run side by side on
// a few threads, the calling thread among them; returns when every chunk is done. A chunk
// must touch only what belongs to its own items. Small ranges stay on the calling thread.
#include <algorithm>
#include <atomic>
#include <cstddef>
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

// Runs body(from, to) over [0, count) in chunks of at least `minChunk` items. Each chunk runs
// inside catchAll under `name`; returns false when one of them failed (and was reported).
template <class Body>
bool forChunks(const char* name, std::size_t count, const Body& body, std::size_t minChunk = 8192) {
    const std::size_t setting = threadsSetting().load();
    const std::size_t available =
        setting > 0
            ? setting
            : std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads);
    const std::size_t threads =
        std::min(available, std::max<std::size_t>(1, count / std::max<std::size_t>(1, minChunk)));
    std::atomic<bool> failed{false};
    auto run = [&](std::size_t t) {
        const std::size_t from = count * t / threads;
        const std::size_t to = count * (t + 1) / threads;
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
    workers.reserve(threads - 1);
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(run, t);
    run(0);
    for (std::thread& w : workers) w.join();
    return !failed.load();
}

}  // namespace parallel
