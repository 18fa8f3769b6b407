#include "support/soak/VirtualClock.h"

#include <dirent.h>
#include <fcntl.h>
#include <immintrin.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace soak {

namespace {

// The process's threads are looked at this often (the main thread blocked in the kernel,
// the other threads at work).
constexpr auto kLook = std::chrono::milliseconds(1);
// A thread this young (since the keeper first saw it) holds the clock while it works: a
// file's loader, a decoder filling its buffer before its first sleep on the clock.
constexpr auto kYoung = std::chrono::milliseconds(500);
// A thread that waits on the clock first spins this long (yielding after kSpinHot): the
// threads hand the clock on to each other within microseconds, far sooner than a sleeping
// thread is woken on a busy machine.
constexpr auto kSpin = std::chrono::microseconds(1000);
constexpr auto kSpinHot = std::chrono::microseconds(20);
// Time that fell behind its pace limit by more than this much real time is not made up in
// a rush afterwards.
constexpr auto kPaceSlack = std::chrono::milliseconds(50);

// Until `asleep` clears, for at most kSpin, and not while `othersWork` (a thread that holds
// the clock for a while needs the processor more than the spinners); whether it did.
bool spinUntilAwake(const std::atomic<bool>& asleep, const std::atomic<bool>& othersWork) {
    const auto start = std::chrono::steady_clock::now();
    auto now = start;
    do {
        for (int i = 0; i < 32; ++i) {
            if (!asleep.load(std::memory_order_acquire)) return true;
            _mm_pause();
        }
        if (othersWork.load(std::memory_order_relaxed)) break;
        now = std::chrono::steady_clock::now();
        if (now - start > kSpinHot) std::this_thread::yield();
    } while (now - start < kSpin);
    return !asleep.load(std::memory_order_acquire);
}

// A thread's state letter from its open stat file ('R' running, 'S' sleeping, 'D' in disk
// I/O); 0 when it cannot be read (the thread has ended).
char threadState(int statFile) {
    char text[512];
    const ssize_t n = ::pread(statFile, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    text[n] = 0;
    const char* end = std::strrchr(text, ')');
    return end && end[1] == ' ' ? end[2] : 0;
}

}  // namespace

// A thread's place among the participants, given up when the thread ends.
struct VirtualClock::Registration {
    VirtualClock* clock = nullptr;
    Participant* participant = nullptr;
    ~Registration() {
        if (clock && participant) clock->leave(participant);
    }
};

VirtualClock::VirtualClock(Options options)
    : options_(std::move(options)),
      realStart_(std::chrono::steady_clock::now()),
      steadyBase_(std::chrono::steady_clock::now()),
      mainThread_(std::this_thread::get_id()),
      mainTid_(static_cast<pid_t>(::syscall(SYS_gettid))),
      paceReal_(realStart_) {
    main_ = &participants_.emplace_back();
    main_->isMain = true;
    main_->tid = mainTid_;
    main_->runningSince = realStart_;
    keeper_ = std::thread([this] { keeperLoop(); });
}

VirtualClock::~VirtualClock() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    keeperWake_.notify_one();
    keeper_.join();
    for (const auto& [tid, thread] : statFiles_)
        if (thread.fd >= 0) ::close(thread.fd);
}

// A thread that reads the steady clock takes part from then on: the null device reads it
// before its first block, so its blocks are in step from the first one.
platform::TimeSource::Steady VirtualClock::steadyNow() {
    if (std::this_thread::get_id() != mainThread_ && !registeredHere()) {
        std::lock_guard lock(mutex_);
        participantForThisThread();
    }
    return steadyBase_ + std::chrono::nanoseconds(elapsedNs());
}

QDateTime VirtualClock::now() { return options_.start.addMSecs(elapsedNs() / 1'000'000); }

double VirtualClock::realSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
}

namespace {
thread_local VirtualClock::Registration* threadRegistration = nullptr;
}  // namespace

bool VirtualClock::registeredHere() const {
    return threadRegistration && threadRegistration->clock == this;
}

VirtualClock::Participant& VirtualClock::participantForThisThread() {
    if (std::this_thread::get_id() == mainThread_) return *main_;
    thread_local Registration registration;
    threadRegistration = &registration;
    if (registration.clock != this) {
        registration.clock = this;
        registration.participant = &participants_.emplace_back();
        registration.participant->tid = static_cast<pid_t>(::syscall(SYS_gettid));
        registration.participant->runningSince = std::chrono::steady_clock::now();
    }
    return *registration.participant;
}

void VirtualClock::leave(Participant* participant) {
    std::lock_guard lock(mutex_);
    participants_.remove_if([&](const Participant& p) { return &p == participant; });
    advanceLocked();
}

// A thread that sleeps at a steady period (the null device, block after block) keeps its
// moments. Any other (a decoder that looks at its buffer again) wakes with the next block of
// such a thread when that comes less than a period after its own moment, as a scheduler
// wakes a thread a little late: the threads then run side by side rather than one after
// another.
std::int64_t VirtualClock::alignedDeadline(Participant& p, std::int64_t deadline) const {
    const std::int64_t gap = deadline - p.lastDeadline;
    p.paced = gap > 0 && gap == p.lastGap;
    p.lastGap = gap;
    p.lastDeadline = deadline;
    if (p.paced) return deadline;
    for (const Participant& q : participants_) {
        if (&q == &p || !q.paced) continue;
        const std::int64_t block = q.asleep ? q.deadline : q.lastDeadline + q.lastGap;
        if (block >= deadline && block - deadline < q.lastGap) return block;
    }
    return deadline;
}

void VirtualClock::sleepUntil(Steady until) {
    std::int64_t deadline =
        std::chrono::duration_cast<std::chrono::nanoseconds>(until - steadyBase_).count();
    std::unique_lock lock(mutex_);
    Participant& p = participantForThisThread();
    if (deadline <= elapsedNs()) return;
    deadline = alignedDeadline(p, deadline);
    p.asleep = true;
    p.deadline = deadline;
    advanceLocked();
    if (!p.asleep) return;
    lock.unlock();
    if (spinUntilAwake(p.asleep, othersWork_)) return;
    lock.lock();
    p.blocked = true;
    p.wake.wait(lock, [&] { return !p.asleep || quit_; });
    p.blocked = false;
}

void VirtualClock::setMainWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    mainWake_ = std::move(wake);
}

bool VirtualClock::mainIdle(std::int64_t deadlineNs) {
    std::lock_guard lock(mutex_);
    if (mainPoked_) {  // an event came since the dispatcher last looked
        mainPoked_ = false;
        return false;
    }
    main_->asleep = true;
    main_->deadline = deadlineNs;
    advanceLocked();
    return true;
}

bool VirtualClock::mainWait() {
    if (spinUntilAwake(main_->asleep, othersWork_)) return false;
    std::lock_guard lock(mutex_);
    if (!main_->asleep) return false;
    main_->blocked = true;
    return true;
}

void VirtualClock::mainAwake() {
    std::lock_guard lock(mutex_);
    main_->blocked = false;
    if (!main_->asleep) return;
    main_->asleep = false;
    main_->deadline = kNever;
    main_->runningSince = std::chrono::steady_clock::now();
}

void VirtualClock::wakeMain() {
    std::lock_guard lock(mutex_);
    if (main_->asleep)
        wakeLocked(*main_);
    else
        mainPoked_ = true;
}

void VirtualClock::standStillWhile(const std::function<void()>& work) {
    {
        std::lock_guard lock(mutex_);
        ++standingStill_;
    }
    work();
    std::lock_guard lock(mutex_);
    --standingStill_;
    // Its grace starts again from here.
    main_->runningSince = std::chrono::steady_clock::now();
    advanceLocked();
}

void VirtualClock::wakeLocked(Participant& p) {
    p.deadline = kNever;
    p.runningSince = std::chrono::steady_clock::now();
    p.asleep.store(false, std::memory_order_release);
    if (!p.blocked) return;  // it spins and sees it
    p.wake.notify_one();
    if (p.isMain && mainWake_) mainWake_();
}

void VirtualClock::advanceLocked() {
    // Standing still holds the clock against the soak's own work, but not against a main
    // thread that sleeps in the kernel meanwhile: the work may run the program's main loop,
    // which can join a decoder asleep on the clock (the library save keeps the air going).
    if (standingStill_ > 0 && !mainBlocked_) return;
    const Real real = std::chrono::steady_clock::now();
    bool holding = false, pastGrace = false;
    std::int64_t next = kNever;  // the earliest moment another thread waits for
    for (const Participant& p : participants_) {
        if (p.isMain && !p.asleep && mainBlocked_) continue;  // waits for another thread
        if (!p.asleep) {
            (real - p.runningSince < options_.grace ? holding : pastGrace) = true;
        } else if (!p.isMain) {
            next = std::min(next, p.deadline);
        }
    }
    if (otherWorking_ == Work::Holding) holding = true;
    if (otherWorking_ == Work::PastGrace) pastGrace = true;
    if (holding) return;
    const std::int64_t now = elapsedNs();
    // The other threads due now first; the main thread once they have settled.
    if (next <= now) {
        for (Participant& p : participants_)
            if (p.asleep && !p.isMain && p.deadline <= now) wakeLocked(p);
        return;
    }
    if (main_->asleep && main_->deadline <= now) {
        wakeLocked(*main_);
        return;
    }
    const std::int64_t target = std::min(next, main_->asleep ? main_->deadline : kNever);
    if (target == kNever) return;

    double factor = options_.factor;
    auto limit = [&](double f) { factor = factor > 0 ? std::min(factor, f) : f; };
    if (pastGrace) limit(options_.busyFactor);
    // A main thread asleep in the kernel (a disk's wait, a join) costs the station its real
    // time, as it would on air: sped up, a fraction of a millisecond's wait would move the
    // air by tens of milliseconds while the main loop could not serve it.
    if (mainBlocked_) limit(1);
    if (factor != paceFactor_) {  // a new pace starts from here
        paceFactor_ = factor;
        paceReal_ = real;
        paceVirtual_ = now;
    }
    if (factor > 0) {
        const double realNs = std::chrono::duration<double, std::nano>(real - paceReal_).count();
        const auto allowed = paceVirtual_ + static_cast<std::int64_t>(realNs * factor);
        if (target > allowed) {
            paceWait_ = paceReal_ + std::chrono::nanoseconds(static_cast<std::int64_t>(
                                        static_cast<double>(target - paceVirtual_) / factor));
            keeperWake_.notify_one();
            return;
        }
        const double slackNs = std::chrono::duration<double, std::nano>(kPaceSlack).count();
        if (static_cast<double>(allowed - target) > slackNs * factor) {
            paceReal_ = real;
            paceVirtual_ = target;
        }
    }
    paceWait_.reset();
    now_.store(target, std::memory_order_release);
    bool woke = false;
    for (Participant& p : participants_) {
        if (p.asleep && !p.isMain && p.deadline <= target) {
            wakeLocked(p);
            woke = true;
        }
    }
    if (!woke && main_->asleep && main_->deadline <= target) wakeLocked(*main_);
}

// Every thread of the process but the clock's own: the main thread's state, and whether a
// young thread that does not take part runs or waits for a disk. (The program's long-lived
// workers, the album art reader, the library's and the playlist loads' pools, work in real
// time without holding the clock: their work is not on the air's time.) The threads' stat
// files stay open (a read from the start gives the state now).
void VirtualClock::lookAtThreads(const std::vector<pid_t>& participants, char* mainState,
                                 Work* others) {
    *mainState = 0;
    *others = Work::None;
    const Real real = std::chrono::steady_clock::now();
    {
        std::vector<pid_t> tids;
        if (DIR* tasks = ::opendir("/proc/self/task")) {
            while (const dirent* entry = ::readdir(tasks))
                if (entry->d_name[0] != '.') tids.push_back(std::atoi(entry->d_name));
            ::closedir(tasks);
        }
        std::erase_if(statFiles_, [&](const auto& f) {
            const bool gone = std::find(tids.begin(), tids.end(), f.first) == tids.end();
            if (gone && f.second.fd >= 0) ::close(f.second.fd);
            return gone;
        });
        for (const pid_t tid : tids) {
            if (statFiles_.count(tid) || tid == keeperTid_.load()) continue;
            char path[64];
            std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(tid));
            const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
            if (fd >= 0) statFiles_[tid] = {fd, real, {}};
        }
    }
    int open = 0;
    for (auto& [tid, thread] : statFiles_) {
        const bool young = real - thread.seenSince < kYoung;
        if (tid != mainTid_ && !young && thread.fd >= 0) {  // never looked at again
            ::close(thread.fd);
            thread.fd = -1;
        }
        open += thread.fd >= 0;
        if (tid != mainTid_ && (!young || std::find(participants.begin(), participants.end(),
                                                    tid) != participants.end()))
            continue;
        const char state = threadState(thread.fd);
        if (tid == mainTid_) {
            *mainState = state;
            continue;
        }
        if (state != 'R' && state != 'D') {
            thread.workingSince.reset();
            continue;
        }
        if (!thread.workingSince) thread.workingSince = real;
        const Work work =
            real - *thread.workingSince < options_.grace ? Work::Holding : Work::PastGrace;
        *others = std::min(*others, work);
    }
    openFiles_.store(open);
}

void VirtualClock::keeperLoop() {
    keeperTid_.store(static_cast<pid_t>(::syscall(SYS_gettid)));
    std::unique_lock lock(mutex_);
    std::vector<pid_t> taking;
    while (!quit_) {
        const Real real = std::chrono::steady_clock::now();
        Real until = real + kLook;
        if (paceWait_) until = std::min(until, *paceWait_);
        keeperWake_.wait_until(lock, until);
        if (quit_) break;
        taking.clear();
        for (const Participant& p : participants_) taking.push_back(p.tid);
        lock.unlock();
        char mainState = 0;
        Work others = Work::None;
        lookAtThreads(taking, &mainState, &others);
        lock.lock();
        otherWorking_ = others;
        othersWork_.store(others != Work::None, std::memory_order_relaxed);
        // A main thread that sleeps in the kernel may wait for a thread that sleeps on the
        // clock (a join): the clock moves one step on, and looks again a moment later.
        mainBlocked_ = mainState == 'S' && !main_->asleep &&
                       std::chrono::steady_clock::now() - main_->runningSince >= kLook;
        advanceLocked();
        mainBlocked_ = false;
    }
    // Nobody waits on a clock that is going.
    for (Participant& p : participants_) p.wake.notify_all();
}

}  // namespace soak
