#pragma once
// A background run of the library (the rotation refresh, the full library scan): one
// std::thread that runs a body once and ends. It is never terminated: cancel() raises a flag
// the body polls, and the destructor cancels and joins.
#include <atomic>
#include <functional>
#include <thread>

class LibraryWorkerThread {
  public:
    // The body receives the thread itself (its cancel flag and pause sleeps).
    using Body = std::function<void(LibraryWorkerThread&)>;

    LibraryWorkerThread() = default;
    ~LibraryWorkerThread();
    LibraryWorkerThread(const LibraryWorkerThread&) = delete;
    LibraryWorkerThread& operator=(const LibraryWorkerThread&) = delete;

    // Starts the body unless it is running; false when it was already running.
    bool start(Body body);
    bool isRunning() const { return running_.load(); }
    bool cancelRequested() const { return cancel_.load(); }
    // Asks the body to end and waits for it (no-op when it is not running).
    void cancelAndJoin();
    // Asks the body to end, without waiting for it.
    void cancel() { cancel_.store(true); }
    // Sleeps up to `ms` milliseconds, waking early on cancel; false once cancelled.
    bool sleepFor(int ms);

  private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
};

// The rotation refresh's thread goes by its own name too.
using RefreshShoeboxThread = LibraryWorkerThread;
