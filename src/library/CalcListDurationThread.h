#pragma once
// The total playing time of a track list's upcoming rows (those after its cue point),
// summed on a low-priority worker. A run works on its own copy of the rows and reads the
// record store under a ReadLock; it reports to the list on the main thread through queued
// messages ("update" every 5,000 rows, "done", "error"). Starting a run stops the one in
// progress first; a stopped run reports nothing more. For a playlist, the "done" handler
// brings the records' in-playlist marks up to date on the main thread.
//
// Lists of more than 50,000 rows are remembered in a memo shared by every instance, keyed
// by a SHA-256 of the cue offset, the row count, the store's change count and every row, so
// a changed row or a changed track length never returns an old total.
#include <QObject>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ZuListRows;
class zuDb;

class CalcListDurationThread {
  public:
    using Index = std::int64_t;

    explicit CalcListDurationThread(zuDb& store);
    // Stops a run in progress and waits for it.
    ~CalcListDurationThread();
    CalcListDurationThread(const CalcListDurationThread&) = delete;
    CalcListDurationThread& operator=(const CalcListDurationThread&) = delete;

    // What the next run works on (copied into it when it starts).
    int cueOffset = 0;
    bool isPlaylist = false;
    ZuListRows* list = nullptr;  // where results go; not owned
    int listCount = 0;
    std::vector<Index> listRecs;  // record of each row in entries 1..listCount

    // Starts a run; a run still in progress is stopped first.
    void run();
    // Asks a run in progress to stop and waits for its end; it posts nothing more.
    void kill();
    bool isRunning() const;
    // The total of the current run so far, in seconds.
    double time() const { return time_.load(); }

    // ZuList.calculateTotalListTime: (re)starts the list's thread on its current rows.
    static void calculateTotalListTime(ZuListRows& list,
                                       std::unique_ptr<CalcListDurationThread>& calcThread,
                                       zuDb& store);

    // Stops every run reading `store` and waits for them (the library is being replaced or
    // closed: no run may read it once it is gone). Main thread.
    static void stopReadersOf(const zuDb& store);

    // The memo of large lists' totals (for tests).
    static void clearMemo();
    static size_t memoSize();

  private:
    struct Job;
    void body(const Job& job);
    void handleUpdate(std::uint64_t generation);
    void handleDone(std::uint64_t generation, double total, const std::shared_ptr<const Job>& job);
    void handleError(std::uint64_t generation, const QString& message);

    zuDb& store_;
    QObject receiver_;  // lives on the creating (main) thread; queued messages go to it
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> cancel_{false};
    std::atomic<double> time_{0};
    std::atomic<std::uint64_t> generation_{0};
};
