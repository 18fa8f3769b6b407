#pragma once
// A clock for playing a station in accelerated time: the program's ticks, its date and time,
// and the steady clock that paces the null audio device and the decoders all read one
// virtual time, which moves from one due moment to the next as soon as every thread that
// waits on it has settled, not on a wall clock.
//
// The threads that take part are the main thread (through VirtualTimeDispatcher: it waits for
// its next timer) and every thread that sleeps on the program's steady clock (the null
// device's streams, the decoders), which join at their first sleep and leave when they end.
// Time moves only while none of them runs: then to the earliest moment one of them waits
// for, and the threads due then are woken, the main thread last, once the others have
// settled again. So a device block due at a moment is rendered before the main loop's timer
// of that moment reads the decks, as on a sound card, however loaded the machine is.
//
// A thread that does not sleep at a steady period (a decoder) wakes with the next block of
// one that does (the null device) when that comes within a period of its own moment.
//
// The main thread, when it sleeps in the kernel (joining a thread that sleeps on the clock,
// waiting for a lock or a worker), lets the clock move one step each millisecond.
//
// A thread that runs for longer than the grace (real time) stops holding the clock: time
// then goes on without it, no faster than `busyFactor` times real time, as a sound card
// plays on while the main thread is busy with a long task. The program's young threads (a
// file's loader, a decoder filling its buffer before it first sleeps) hold the clock the
// same way while they run or wait for a disk: the keeper looks at every thread of the
// process each millisecond. With `factor` above 0 the clock never runs faster than that many
// times real time.
//
// The clock outlives every thread that ever slept on it.
#include <sys/types.h>

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/TimeSource.h"

namespace soak {

class VirtualClock final : public platform::TimeSource {
  public:
    static constexpr std::int64_t kNever = INT64_MAX;

    struct Options {
        QDateTime start;    // the date and time at virtual zero
        double factor = 0;  // at most this many times real time (0: as fast as it settles)
        double busyFactor = 100;
        std::chrono::milliseconds grace{1000};
    };

    // Made on the main thread, which takes part from the start (running).
    explicit VirtualClock(Options options);
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    // Virtual nanoseconds since the start.
    std::int64_t elapsedNs() const { return now_.load(std::memory_order_acquire); }
    // The tick clock's reading (sixtieths of a second), from `kTickBase` at the start.
    static constexpr std::int64_t kTickBase = 1000;
    std::int64_t ticks() const { return kTickBase + elapsedNs() * 60 / 1'000'000'000; }

    Steady steadyNow() override;
    void sleepUntil(Steady until) override;
    QDateTime now() override;

    // The main thread's side, for its event dispatcher. mainIdle() when it has nothing to do
    // until `deadlineNs` (kNever: only events): false when an event came meanwhile (it goes
    // on at once). mainWait() then spins a moment: true when it must block, and then `wake`
    // (called from any thread) ends its block. mainAwake() when it runs again; wakeMain()
    // from any thread that hands it an event.
    void setMainWake(std::function<void()> wake);
    bool mainIdle(std::int64_t deadlineNs);
    bool mainWait();
    void mainAwake();
    void wakeMain();

    // Runs `work` on the main thread with time standing still however long it takes in real
    // time: the soak's own jobs (its hourly library save, which waits for the disk) are not
    // the program's time on air. While the main thread sleeps in the kernel (not waiting for
    // the disk) the clock still moves its one step a millisecond: the save runs the program's
    // main loop, which may join a thread that sleeps on the clock.
    void standStillWhile(const std::function<void()>& work);

    // Real seconds since the clock was made.
    double realSeconds() const;
    // The files the clock itself holds open (to look at the process's threads).
    int openFiles() const { return openFiles_.load(); }

  private:
    using Real = std::chrono::steady_clock::time_point;
    struct Participant {
        std::condition_variable wake;
        std::atomic<bool> asleep{false};
        bool blocked = false;  // waits on `wake` (the main thread: in its poll)
        std::int64_t deadline = kNever;
        Real runningSince{};
        bool isMain = false;
        pid_t tid = 0;
        std::int64_t lastDeadline = 0, lastGap = 0;
        bool paced = false;  // its last two sleeps were a period apart
    };

  public:
    struct Registration;

  private:
    Participant& participantForThisThread();
    bool registeredHere() const;
    void leave(Participant* participant);
    std::int64_t alignedDeadline(Participant& p, std::int64_t deadline) const;
    // Moves time on when nothing holds it, and wakes the threads that are due.
    void advanceLocked();
    void wakeLocked(Participant& p);
    void keeperLoop();
    // What the threads that do not take part do: nothing, work within their grace, or work
    // past it (in the order min() takes).
    enum class Work { Holding, PastGrace, None };
    void lookAtThreads(const std::vector<pid_t>& participants, char* mainState, Work* others);

    const Options options_;
    const Real realStart_;
    const Steady steadyBase_;
    const std::thread::id mainThread_;
    const pid_t mainTid_;
    std::atomic<std::int64_t> now_{0};

    mutable std::mutex mutex_;
    std::list<Participant> participants_;
    Participant* main_ = nullptr;
    std::function<void()> mainWake_;
    // Pace limits: the clock may not pass paceVirtual_ + factor * (real - paceReal_).
    Real paceReal_;
    std::int64_t paceVirtual_ = 0;
    bool mainBlocked_ = false;  // the keeper's step while the main thread sleeps in the kernel
    bool mainPoked_ = false;    // an event was handed to the running main thread
    int standingStill_ = 0;     // standStillWhile() runs
    Work otherWorking_ = Work::None;       // the keeper's last look
    std::atomic<bool> othersWork_{false};  // the same, for the threads that spin
    double paceFactor_ = 0;                // the pace limit in force (0: none)
    std::optional<Real> paceWait_;         // when the pace limit lets time reach the next moment

    std::condition_variable keeperWake_;
    bool quit_ = false;
    std::atomic<pid_t> keeperTid_{0};
    struct Thread {
        int fd = -1;  // its stat file
        Real seenSince;
        std::optional<Real> workingSince;
    };
    std::map<pid_t, Thread> statFiles_;  // the keeper's: each thread of the process
    std::atomic<int> openFiles_{0};
    std::thread keeper_;
};

}  // namespace soak
