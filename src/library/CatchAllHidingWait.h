#pragma once
// The catch-all of the library operations that may run while the shared wait window is up: an
// exception first takes the wait window down (on the main thread only: a worker never touches
// windows), then goes to the error reporter under the method's name.
#include <utility>

#include "core/CatchAll.h"

namespace catchall {
// Hides the shared wait window when called on the main thread; does nothing on another thread.
void hideWaitOnMainThread();
}  // namespace catchall

template <class F>
void catchAllHidingWait(const char* name, F&& body) {
    catchAll(name, [&] {
        try {
            std::forward<F>(body)();
        } catch (...) {
            catchall::hideWaitOnMainThread();
            throw;
        }
    });
}
