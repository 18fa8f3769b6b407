/*
 * Runs one body at a time on a std::thread: running_ turns away a second start, and cancel_ is
 * polled by the body and by sleepFor.
 */
#include "library/LibraryWorkerThread.h"

#include <chrono>

#include "core/CatchAll.h"

LibraryWorkerThread::~LibraryWorkerThread() { cancelAndJoin(); }

bool LibraryWorkerThread::start(Body body) {
    if (running_.load()) return false;
    // An ended thread stays joinable, and assigning over it would call std::terminate.
    if (thread_.joinable()) thread_.join();  // the previous run has ended
    cancel_.store(false);
    // Set before the thread exists, or a quick body's false could be overwritten.
    running_.store(true);
    thread_ = std::thread([this, body = std::move(body)] {
        try {
            catchAll("zuDb.shoeboxRefresh", [&] { body(*this); });
        } catch (...) {
            // End and thread-end exceptions stop the run; nothing may escape a thread.
        }
        running_.store(false);
    });
    return true;
}

void LibraryWorkerThread::cancelAndJoin() {
    cancel_.store(true);
    // A body calling this on its own thread must not join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool LibraryWorkerThread::sleepFor(int ms) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(ms);
    while (!cancel_.load() && steady_clock::now() < end)
        std::this_thread::sleep_for(milliseconds(5));
    return !cancel_.load();
}
