/*
 * Ownership and access are kept apart: threads read an atomic raw pointer, while a separate
 * unique_ptr owns the object. A replacement is published first, then the duration readers of the
 * old library are stopped, and only then is the old one destroyed.
 */
#include "library/zuDbMod.h"

#include <atomic>

#include "core/RuntimeException.h"
#include "library/CalcListDurationThread.h"
#include "library/zuDb.h"

namespace zuDbMod {

namespace {
std::unique_ptr<zuDb> gOwned;
std::atomic<zuDb*> gLibrary{nullptr};
}  // namespace

zuDb& zuData() {
    zuDb* library = gLibrary.load(std::memory_order_acquire);
    if (library == nullptr) {
        throw NilObjectException(QStringLiteral("zuDbMod.zuData: the library is not open"));
    }
    return *library;
}

bool hasZuData() { return gLibrary.load(std::memory_order_acquire) != nullptr; }

void setZuData(std::unique_ptr<zuDb> library) {
    zuDb* old = gLibrary.load(std::memory_order_acquire);
    gLibrary.store(library.get(), std::memory_order_release);
    // The lists' duration runs over the old library end before it goes.
    if (old != nullptr && old != library.get()) CalcListDurationThread::stopReadersOf(*old);
    gOwned = std::move(library);
}

void releaseAtExit() {
#if defined(__SANITIZE_ADDRESS__)
    setZuData(nullptr);
#else
    zuDb* old = gLibrary.exchange(nullptr, std::memory_order_acq_rel);
    if (old == nullptr) return;
    CalcListDurationThread::stopReadersOf(*old);
    old->endThreadsForExit();
    // Gives up ownership without running the destructor, so the static unique_ptr has nothing left
    // to free when the program's statics are destroyed.
    [[maybe_unused]] zuDb* left = gOwned.release();
#endif
}

}  // namespace zuDbMod
