#pragma once
// The write-back of a worker's finding into the record store: queued to the main thread,
// which owns the store, and applied there only while the same library object is installed
// and the run that found it is still live. The apply step checks that the record still
// holds what the worker read.
#include <atomic>
#include <functional>
#include <memory>

class zuDbData;

namespace writeback {

// Queues `apply` to the main thread under the catch-all `name`. `live` may be null (no run
// to outlive); a false `live` drops the write. Nothing happens without an application.
void postToMain(const char* name, const zuDbData* store,
                std::shared_ptr<const std::atomic<bool>> live, std::function<void()> apply);

}  // namespace writeback
