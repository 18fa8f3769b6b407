/*
 * Lets one library scan run at a time: running_ is taken by a Claim for its lifetime, or by
 * startBackground until the thread's body ends.
 */
#include "library/LibraryScanControl.h"

#include "platform/system/ThreadPriority.h"

LibraryScanControl::Claim::Claim(LibraryScanControl& control)
    : control_(control), held_(control.tryHold()) {}

LibraryScanControl::Claim::~Claim() {
    if (held_) control_.release();
}

LibraryScanControl::~LibraryScanControl() { stopBackground(); }

bool LibraryScanControl::tryHold() {
    bool idle = false;
    return running_.compare_exchange_strong(idle, true);
}

void LibraryScanControl::stopBackground() {
    if (live_) live_->store(false);
    thread_.cancelAndJoin();
}

void LibraryScanControl::startBackground(std::function<void(LibraryWorkerThread&)> body) {
    // The earlier background scan is joined first, so that its hold is given back before tryHold()
    // asks for it.
    stopBackground();
    if (!tryHold()) return;  // a foreground scan runs
    live_ = std::make_shared<std::atomic<bool>>(true);
    const bool started = thread_.start([this, body = std::move(body)](LibraryWorkerThread& thread) {
        // Its destructor gives the hold back however body ends.
        struct Release {
            LibraryScanControl& control;
            ~Release() { control.release(); }
        } release{*this};
        platform::lowerCurrentThreadPriority();
        body(thread);
    });
    // Without a thread no Release exists, so the hold is returned here.
    if (!started) release();
}
