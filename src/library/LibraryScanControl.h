#pragma once
// Who may scan the library: one scan relinks at a time. The guard is held by the scan at
// work, in the foreground or on the background thread; a foreground scan first stops the
// background one, whose write-backs not yet applied are then void (its live token goes
// false). Also the one-shot "show the report" switch of the next foreground scan.
#include <atomic>
#include <functional>
#include <memory>

#include "library/LibraryWorkerThread.h"

class LibraryScanControl {
  public:
    // Holds the guard for a scope; `held()` is false when another scan had it.
    class Claim {
      public:
        explicit Claim(LibraryScanControl& control);
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        bool held() const { return held_; }

      private:
        LibraryScanControl& control_;
        bool held_;
    };

    ~LibraryScanControl();  // voids and joins the background run

    // Starts `body` on the background thread with the guard held for it, after stopping a
    // background run still at work; nothing when a foreground scan holds the guard.
    void startBackground(std::function<void(LibraryWorkerThread&)> body);
    // Voids the background run's pending write-backs, cancels it and waits for it.
    void stopBackground();

    LibraryWorkerThread& backgroundThread() { return thread_; }
    // The live token of the current background run: false once its write-backs are void.
    std::shared_ptr<const std::atomic<bool>> backgroundLive() const { return live_; }
    bool running() const { return running_.load(); }

    bool showReport() const { return showReport_.load(); }
    void showReport(bool on) { showReport_.store(on); }

  private:
    bool tryHold();
    void release() { running_.store(false); }

    std::atomic<bool> running_{false};
    std::atomic<bool> showReport_{true};
    std::shared_ptr<std::atomic<bool>> live_;
    LibraryWorkerThread thread_;  // last: the run ends before the state it reads goes
};
