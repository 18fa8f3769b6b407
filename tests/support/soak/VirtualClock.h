#pragma once
// A clock for playing a station in accelerated time: the program's ticks, its date and time,
// and the steady clock that paces the null audio device and the decoders all read one
// virtual time, which moves from one due moment to the next only while every thread of the
// station waits. How long a thread takes in real time never moves it: on a busy machine the
// station plays the same day as on an idle one, only slower.
//
// The threads that take part are the main thread (through VirtualTimeDispatcher: it waits for
// its next timer) and every thread that sleeps on the program's steady clock (the null
// device's streams, the decoders), which join at their first sleep and leave when they end.
// Time moves only while none of them runs: then to the earliest moment one of them waits
// for, and the threads due then are woken, the main thread last, once the others have
// settled again. So a device block due at a moment is rendered before the main loop's timer
// of that moment reads the decks, as on a sound card.
//
// A thread that does not sleep at a steady period (a decoder) wakes with the next block of
// one that does (the null device) when that comes within a period of its own moment.
//
// The process's other threads hold the clock too while they run, wait for a processor or
// wait for a disk (a file's loader, a decoder filling its buffer before it first sleeps, a
// pool's jobs). A keeper thread looks at them each millisecond; a thread the main thread
// starts is seen before the main thread's next wait lets the clock move.
//
// A thread that takes part but sleeps in the kernel rather than on the clock, waiting for
// another thread or for a time (a join, a lock, a short sleep of its own), lets the clock go
// on, no faster than real time: the thread it waits for may sleep on the clock. One that
// waits for a worker holds it while the worker works; one asleep in a file's system call
// (a stat, a read) waits for the disk, and holds it like a thread in 'D'.
//
// A thread that keeps running (a main thread that waits for the tick clock to move in a
// loop, a worker's long job) stops holding the clock once it has run for the grace on a
// processor: time then goes on at `busyFactor` times the processor time it takes, as a sound
// card plays on while the main thread is busy with a long task. A thread that a busy machine
// keeps waiting for a processor takes none, and holds the clock however long it waits. With
// `factor` above 0 the clock never runs faster than that many times real time.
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
        QDateTime start;          // the date and time at virtual zero
        double factor = 0;        // at most this many times real time (0: as fast as it settles)
        double busyFactor = 100;  // virtual time per processor time of a thread past its grace
        std::chrono::milliseconds grace{1000};  // processor time a thread holds the clock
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
    // A cut wakes the sleeper at once, with time standing where it is.
    void sleepUntil(Steady until, platform::SleepCut& cut) override;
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
    // the program's time on air. While the main thread sleeps in the kernel the clock still
    // goes on, as above: the save runs the program's main loop, which may join a thread that
    // sleeps on the clock.
    void standStillWhile(const std::function<void()>& work);

    // A stretch of virtual time that went by while the main thread ran, so that its loop could
    // not serve the air meanwhile, and what let the clock move: a thread past its grace (its
    // processor time paced the clock) or running participants asleep in the kernel (real time
    // paced it).
    struct Lapse {
        enum class Why { Busy, Kernel };
        std::int64_t fromNs = 0, toNs = 0;
        Why why = Why::Kernel;
        pid_t tid = 0;      // the busy thread, or the first participant asleep in the kernel
        long syscall = -1;  // the system call that one was asleep in (-1: not known)
    };
    // The lapses since the last call, oldest first.
    std::vector<Lapse> takeLapses();

    // Real seconds since the clock was made.
    double realSeconds() const;
    // The files the clock itself holds open (to look at the process's threads).
    int openFiles() const { return openFiles_.load(); }

  private:
    using Real = std::chrono::steady_clock::time_point;
    static constexpr std::int64_t kUnknown = -1;
    struct Participant {
        std::condition_variable wake;
        std::atomic<bool> asleep{false};
        bool blocked = false;  // waits on `wake` (the main thread: in its poll)
        std::int64_t deadline = kNever;
        Real runningSince{};
        // Its processor time when it ran again after its wake (kUnknown: not yet).
        std::atomic<std::int64_t> cpuAtWake{kUnknown};
        bool isMain = false;
        pid_t tid = 0;
        std::int64_t lastDeadline = 0, lastGap = 0;
        bool paced = false;  // its last two sleeps were a period apart
    };
    // What the threads that do not take part do: work while they hold the clock, work past
    // their grace, or nothing (in the order min() takes).
    enum class Work { Holding, PastGrace, None };
    struct Thread {
        int fd = -1;  // its stat file
        std::optional<Real> workingSince;
        std::int64_t cpuAtWork = kUnknown;  // its processor time when it was first seen at work
    };
    struct Look {
        Work others = Work::None;
        pid_t busy = 0;                  // a thread past its grace
        std::vector<pid_t> kernelWaits;  // running participants asleep in the kernel
        long firstWaitSyscall = -1;      // the system call the first of them was in
    };
    // A pace limit: the clock goes no further than `fromVirtual` plus its factor times what
    // its source (real time, or a busy thread's processor time) took since `fromSource`.
    struct Pace {
        std::int64_t fromVirtual = 0;
        std::int64_t fromSource = 0;
        pid_t tid = 0;
    };

  public:
    struct Registration;

  private:
    Participant& participantForThisThread();
    bool registeredHere() const;
    void leave(Participant* participant);
    std::int64_t alignedDeadline(Participant& p, std::int64_t deadline) const;
    bool pastGrace(Real since, std::int64_t cpuAtStart, pid_t tid, Real real) const;
    void runsAgain(Participant& p);
    // Moves time on when nothing holds it, and wakes the threads that are due.
    void advanceLocked();
    bool mayReachLocked(std::int64_t target, Real real, pid_t busy);
    void wakeLocked(Participant& p);
    void sleepLocked(std::unique_lock<std::mutex>& lock, std::int64_t deadline,
                     const platform::SleepCut* cut);
    void noteLapseLocked(std::int64_t from, std::int64_t to, pid_t busy);
    void keeperLoop();
    // Looks at the process's threads and hands what it saw to the clock (under lookMutex_).
    void look();
    Look lookAtThreads(const std::vector<std::pair<pid_t, Real>>& running,
                       const std::vector<pid_t>& asleep);
    bool waitsInKernel(const Participant& p) const;
    int threadCount() const;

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
    // Running participants that sleep in the kernel (the keeper's, while it moves the clock).
    std::vector<pid_t> kernelWaits_;
    long firstWaitSyscall_ = -1;
    std::vector<Lapse> lapses_;            // not yet taken
    bool mainPoked_ = false;               // an event was handed to the running main thread
    int standingStill_ = 0;                // standStillWhile() runs
    Work otherWorking_ = Work::None;       // the last look's
    pid_t otherBusy_ = 0;                  // the same: a thread past its grace
    std::atomic<bool> othersWork_{false};  // the same, for the threads that spin
    Pace userPace_;                        // options_.factor, from real time
    std::optional<Pace> busyPace_;         // busyFactor, from a busy thread's processor time
    std::optional<Pace> kernelPace_;       // real time, while participants wait in the kernel
    std::optional<Real> paceWait_;         // when the pace limit lets time reach the next moment

    std::condition_variable keeperWake_;
    bool quit_ = false;
    std::atomic<pid_t> keeperTid_{0};
    std::mutex lookMutex_;               // one look at the threads at a time
    std::map<pid_t, Thread> statFiles_;  // each thread of the process (under lookMutex_)
    int taskFolder_ = -1;                // the process's threads' folder, for their count
    std::atomic<int> threadsSeen_{0};
    std::atomic<int> openFiles_{0};
    std::thread keeper_;
};

}  // namespace soak
