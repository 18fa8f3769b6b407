#pragma once
// The library scans and who may run them. The full scan resolves every track's file (which
// relinks moved files), brings file IDs up to date, puts the categories the tracks name back
// into the category list and reports the tracks whose files cannot be found; the quick scan
// looks at a small random sample to tell whether the full scan must run.
//
// One scan relinks at a time: the guard is held by the scan at work, in the foreground or on
// the background thread; a foreground scan first stops the background one, whose write-backs
// not yet applied are then void (its live token goes false). Also the one-shot "show the
// report" switch of the next foreground scan.
//
// The library object's scan entry points run these under their error traps; the scans
// throw what they meet.
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "library/LibraryWorkerThread.h"

class zuDb;

class LibraryScanControl {
  public:
    using Index = std::int64_t;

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

    explicit LibraryScanControl(zuDb& db) : db_(db) {}
    ~LibraryScanControl();  // voids and joins the background run
    LibraryScanControl(const LibraryScanControl&) = delete;
    LibraryScanControl& operator=(const LibraryScanControl&) = delete;

    // The full scan (zuDb.refreshDatabase): thread nullptr in the foreground on the main
    // thread, else the body of the background thread.
    void fullScan(LibraryWorkerThread* thread);
    // The quick scan (zuDb.refreshDatabaseQuickScan): at start-up (background) or before
    // an import.
    void quickScan(bool background);

    // Starts `body` on the background thread with the guard held for it, after stopping a
    // background run still at work; nothing when a foreground scan holds the guard.
    void startBackground(std::function<void(LibraryWorkerThread&)> body);
    // Voids the background run's pending write-backs, cancels it and waits for it.
    void stopBackground();
    // The full scan on the background thread (as the quick scan at start-up starts it).
    void startBackgroundScan();

    LibraryWorkerThread& backgroundThread() { return thread_; }
    // The live token of the current background run: false once its write-backs are void.
    std::shared_ptr<const std::atomic<bool>> backgroundLive() const { return live_; }
    bool running() const { return running_.load(); }

    bool showReport() const { return showReport_.load(); }
    void showReport(bool on) { showReport_.store(on); }

  private:
    // The full scan's two forms.
    void scanInBackground(LibraryWorkerThread& thread);
    void scanInForeground();
    // The foreground scan's walk over the title order; the records whose files are missing.
    // viaImport: the progress goes to the import window (else to the wait window).
    // `cancelled` tells whether the operator stopped the walk before its end.
    std::vector<Index> checkEveryTrack(bool viaImport, bool& cancelled);
    void reportMissing(const std::vector<Index>& missing, bool cancelled);
    // The quick scan's sample: true when a file has moved or (at start-up) been replaced.
    bool sampleShowsChanges(bool background);

    bool tryHold();
    void release() { running_.store(false); }

    zuDb& db_;
    std::atomic<bool> running_{false};
    std::atomic<bool> showReport_{true};
    std::shared_ptr<std::atomic<bool>> live_;
    LibraryWorkerThread thread_;  // last: the run ends before the state it reads goes
};
