#include "support/soak/VirtualClock.h"

#include <dirent.h>
#include <fcntl.h>
#include <immintrin.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace soak {

namespace {

// The process's threads are looked at this often.
constexpr auto kLook = std::chrono::milliseconds(1);
// A thread that waits on the clock first spins this long (yielding after kSpinHot): the
// threads hand the clock on to each other within microseconds, far sooner than a sleeping
// thread is woken on a busy machine.
constexpr auto kSpin = std::chrono::microseconds(1000);
constexpr auto kSpinHot = std::chrono::microseconds(20);
// Time that fell behind its pace limit by more than this much real time is not made up in
// a rush afterwards.
constexpr auto kPaceSlack = std::chrono::milliseconds(50);

std::int64_t nanoseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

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

// A thread's state letter from its open stat file ('R' running or waiting for a processor,
// 'S' sleeping, 'D' waiting for a disk); 0 when it cannot be read (the thread has ended).
char threadState(int statFile) {
    char text[512];
    const ssize_t n = ::pread(statFile, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    text[n] = 0;
    const char* end = std::strrchr(text, ')');
    return end && end[1] == ' ' ? end[2] : 0;
}

// The processor time a thread of this process has taken, in nanoseconds: its clock is the
// kernel's per-thread one, numbered from its id as pthread_getcpuclockid() numbers it (0 once
// the thread has ended).
std::int64_t cpuNs(clockid_t clock) {
    timespec time{};
    if (::clock_gettime(clock, &time) != 0) return 0;
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

std::int64_t threadCpuNs(pid_t tid) {
    return cpuNs(static_cast<clockid_t>((~static_cast<clockid_t>(tid) << 3) | 6));
}

// The calling thread's own.
std::int64_t ownCpuNs() { return cpuNs(CLOCK_THREAD_CPUTIME_ID); }

// The number of the system call a thread of this process is in, or -1.
long syscallOf(pid_t tid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", static_cast<int>(tid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0 || text[0] < '0' || text[0] > '9') return -1;
    return std::strtol(text, nullptr, 10);
}

// Whether a thread asleep in system call `call` waits for another thread, a process or a
// time (the futex of a join or a lock, a sleep, a poll), rather than for a file's data or
// its metadata; a call that could not be read counts as such a wait.
bool waitsForOthers(long call) {
    switch (call) {
        case -1:
        case SYS_futex:
        case SYS_nanosleep:
        case SYS_clock_nanosleep:
        case SYS_poll:
        case SYS_ppoll:
        case SYS_select:
        case SYS_pselect6:
        case SYS_epoll_wait:
        case SYS_epoll_pwait:
        case SYS_wait4:
        case SYS_waitid:
        case SYS_sched_yield:
            return true;
        default:
            return false;
    }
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
      taskFolder_(::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    main_ = &participants_.emplace_back();
    main_->isMain = true;
    main_->tid = mainTid_;
    main_->runningSince = realStart_;
    main_->cpuAtWake = ownCpuNs();
    keeper_ = std::thread([this] { keeperLoop(); });
    // The keeper never looks at itself, nor holds the clock while it looks.
    while (keeperTid_.load() == 0) std::this_thread::yield();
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
    if (taskFolder_ >= 0) ::close(taskFolder_);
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
        registration.participant->cpuAtWake = ownCpuNs();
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
    std::unique_lock lock(mutex_);
    sleepLocked(lock, nanoseconds(until - steadyBase_), nullptr);
}

void VirtualClock::sleepUntil(Steady until, platform::SleepCut& cut) {
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    // Wakes this thread if it is still asleep on the clock (it may have ended meanwhile).
    cut.setWakeForTesting([this, tid] {
        std::lock_guard lock(mutex_);
        for (Participant& p : participants_)
            if (p.tid == tid && p.asleep) wakeLocked(p);
    });
    std::unique_lock lock(mutex_);
    sleepLocked(lock, nanoseconds(until - steadyBase_), &cut);
}

// The cut is read under the clock's lock, which the cut's wake takes: a cut before the read
// is seen here, one after it finds the sleeper asleep and wakes it.
void VirtualClock::sleepLocked(std::unique_lock<std::mutex>& lock, std::int64_t deadline,
                               const platform::SleepCut* cut) {
    Participant& p = participantForThisThread();
    if (deadline <= elapsedNs() || (cut && cut->isCut())) return;
    deadline = alignedDeadline(p, deadline);
    p.asleep = true;
    p.deadline = deadline;
    advanceLocked();
    if (!p.asleep) return runsAgain(p);
    lock.unlock();
    if (spinUntilAwake(p.asleep, othersWork_)) return runsAgain(p);
    lock.lock();
    p.blocked = true;
    p.wake.wait(lock, [&] { return !p.asleep || quit_; });
    p.blocked = false;
    runsAgain(p);
}

// A woken thread's run starts when it gets a processor again, however long a busy machine
// keeps it waiting for one.
void VirtualClock::runsAgain(Participant& p) { p.cpuAtWake.store(ownCpuNs()); }

void VirtualClock::setMainWake(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    mainWake_ = std::move(wake);
}

// The process's threads: its task folder links two more than there are.
int VirtualClock::threadCount() const {
    struct stat folder {};
    if (taskFolder_ < 0 || ::fstat(taskFolder_, &folder) != 0) return -1;
    return static_cast<int>(folder.st_nlink) - 2;
}

bool VirtualClock::mainIdle(std::int64_t deadlineNs) {
    // A thread the main thread has just started (a file's loader) holds the clock from its
    // start: the keeper is not waited for to see it.
    if (threadCount() != threadsSeen_.load()) look();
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
    if (main_->asleep) {  // woken by an event rather than the clock
        main_->asleep = false;
        main_->deadline = kNever;
        main_->runningSince = std::chrono::steady_clock::now();
        main_->cpuAtWake = kUnknown;
    }
    if (main_->cpuAtWake == kUnknown) runsAgain(*main_);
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
    runsAgain(*main_);
    advanceLocked();
}

void VirtualClock::wakeLocked(Participant& p) {
    p.deadline = kNever;
    p.runningSince = std::chrono::steady_clock::now();
    p.cpuAtWake.store(kUnknown);
    p.asleep.store(false, std::memory_order_release);
    if (!p.blocked) return;  // it spins and sees it
    p.wake.notify_one();
    if (p.isMain && mainWake_) mainWake_();
}

// Past the grace: run for the grace on a processor since `cpuAtStart`. (A thread that has not
// been running for the grace in real time cannot have; its processor time is not read.)
bool VirtualClock::pastGrace(Real since, std::int64_t cpuAtStart, pid_t tid, Real real) const {
    if (real - since < options_.grace || cpuAtStart == kUnknown) return false;
    return threadCpuNs(tid) - cpuAtStart >= nanoseconds(options_.grace);
}

bool VirtualClock::waitsInKernel(const Participant& p) const {
    return std::find(kernelWaits_.begin(), kernelWaits_.end(), p.tid) != kernelWaits_.end();
}

void VirtualClock::advanceLocked() {
    // Standing still holds the clock against the soak's own work, but not against a main
    // thread that sleeps in the kernel meanwhile: the work may run the program's main loop,
    // which can join a decoder asleep on the clock (the library save keeps the air going).
    if (standingStill_ > 0 && !waitsInKernel(*main_)) return;
    const Real real = std::chrono::steady_clock::now();
    bool holding = false;
    pid_t busy = 0;              // a thread past its grace, whose processor time paces the clock
    std::int64_t next = kNever;  // the earliest moment another thread waits for
    for (Participant& p : participants_) {
        if (!p.asleep && waitsInKernel(p)) continue;  // waits for another thread
        if (!p.asleep) {
            if (pastGrace(p.runningSince, p.cpuAtWake.load(), p.tid, real))
                busy = p.tid;
            else
                holding = true;
        } else if (!p.isMain) {
            next = std::min(next, p.deadline);
        }
    }
    if (otherWorking_ == Work::Holding) holding = true;
    if (otherWorking_ == Work::PastGrace && busy == 0) busy = otherBusy_;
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
    if (target == kNever || !mayReachLocked(target, real, busy)) return;
    if (!main_->asleep) noteLapseLocked(now, target, busy);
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

void VirtualClock::noteLapseLocked(std::int64_t from, std::int64_t to, pid_t busy) {
    const Lapse::Why why = busy != 0 ? Lapse::Why::Busy : Lapse::Why::Kernel;
    const pid_t tid = busy != 0 ? busy : (kernelWaits_.empty() ? 0 : kernelWaits_.front());
    const long syscall = busy != 0 ? -1 : firstWaitSyscall_;
    if (!lapses_.empty()) {
        Lapse& last = lapses_.back();
        if (last.toNs == from && last.why == why && last.tid == tid && last.syscall == syscall) {
            last.toNs = to;
            return;
        }
    }
    // Nobody took them for a long while: the oldest matter least.
    constexpr std::size_t kKept = 4096;
    if (lapses_.size() >= kKept) lapses_.erase(lapses_.begin(), lapses_.begin() + kKept / 2);
    lapses_.push_back({from, to, why, tid, syscall});
}

std::vector<VirtualClock::Lapse> VirtualClock::takeLapses() {
    std::lock_guard lock(mutex_);
    return std::exchange(lapses_, {});
}

// The pace limits: a thread past its grace lets the clock go busyFactor times the processor
// time it takes; participants asleep in the kernel, their real time (sped up, a fraction of a
// millisecond's wait would move the air by tens of milliseconds while the main loop could not
// serve it); and the options' factor, real time.
bool VirtualClock::mayReachLocked(std::int64_t target, Real real, pid_t busy) {
    const std::int64_t now = elapsedNs();
    const std::int64_t realNs = nanoseconds(real - realStart_);
    paceWait_.reset();
    if (busy == 0) {
        busyPace_.reset();
    } else {
        const std::int64_t cpu = threadCpuNs(busy);
        if (!busyPace_ || busyPace_->tid != busy) busyPace_ = Pace{now, cpu, busy};
        const double allowed =
            static_cast<double>(busyPace_->fromVirtual) +
            static_cast<double>(cpu - busyPace_->fromSource) * options_.busyFactor;
        if (static_cast<double>(target) > allowed) return false;  // looked at again by the keeper
    }
    if (!kernelWaits_.empty()) {
        if (!kernelPace_) kernelPace_ = Pace{now, realNs, 0};
        if (target > kernelPace_->fromVirtual + (realNs - kernelPace_->fromSource)) return false;
    }
    if (options_.factor > 0) {
        const double factor = options_.factor;
        const double allowed = static_cast<double>(userPace_.fromVirtual) +
                               static_cast<double>(realNs - userPace_.fromSource) * factor;
        if (static_cast<double>(target) > allowed) {
            paceWait_ =
                realStart_ + std::chrono::nanoseconds(
                                 userPace_.fromSource +
                                 static_cast<std::int64_t>(
                                     static_cast<double>(target - userPace_.fromVirtual) / factor));
            keeperWake_.notify_one();
            return false;
        }
        if (allowed - static_cast<double>(target) >
            static_cast<double>(nanoseconds(kPaceSlack)) * factor)
            userPace_ = Pace{target, realNs, 0};
    }
    return true;
}

// Every thread of the process but the clock's own: which of the running participants sleep in
// the kernel (a join, a lock, a sleep of their own) for a look's time, and whether any other
// thread runs, waits for a processor or waits for a disk. The threads' stat files stay open (a
// read from the start gives the state now).
VirtualClock::Look VirtualClock::lookAtThreads(const std::vector<std::pair<pid_t, Real>>& running,
                                               const std::vector<pid_t>& asleep) {
    Look seen;
    const Real real = std::chrono::steady_clock::now();
    std::vector<pid_t> tids;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks))
            if (entry->d_name[0] != '.') tids.push_back(std::atoi(entry->d_name));
        ::closedir(tasks);
    }
    threadsSeen_.store(static_cast<int>(tids.size()));
    std::erase_if(statFiles_, [&](const auto& f) {
        const bool gone = std::find(tids.begin(), tids.end(), f.first) == tids.end();
        if (gone && f.second.fd >= 0) ::close(f.second.fd);
        return gone;
    });
    for (const pid_t tid : tids) {
        if (statFiles_.count(tid) || tid == keeperTid_.load()) continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(tid));
        statFiles_[tid].fd = ::open(path, O_RDONLY | O_CLOEXEC);
    }
    openFiles_.store(
        static_cast<int>(std::count_if(statFiles_.begin(), statFiles_.end(),
                                       [](const auto& f) { return f.second.fd >= 0; })) +
        (taskFolder_ >= 0));
    for (auto& [tid, thread] : statFiles_) {
        if (std::find(asleep.begin(), asleep.end(), tid) != asleep.end()) continue;
        const char state = thread.fd >= 0 ? threadState(thread.fd) : 0;
        const auto participant = std::find_if(running.begin(), running.end(),
                                              [&](const auto& r) { return r.first == tid; });
        if (participant != running.end()) {
            if (state == 'S' && real - participant->second >= kLook) {
                const long call = syscallOf(tid);
                if (!waitsForOthers(call)) continue;  // the disk's time, not the air's
                if (seen.kernelWaits.empty()) seen.firstWaitSyscall = call;
                seen.kernelWaits.push_back(tid);
            }
            continue;
        }
        if (state != 'R' && state != 'D') {
            thread.workingSince.reset();
            continue;
        }
        if (!thread.workingSince) {
            thread.workingSince = real;
            thread.cpuAtWork = threadCpuNs(tid);
        }
        if (pastGrace(*thread.workingSince, thread.cpuAtWork, tid, real)) {
            seen.others = std::min(seen.others, Work::PastGrace);
            seen.busy = tid;
        } else {
            seen.others = Work::Holding;
        }
    }
    return seen;
}

void VirtualClock::look() {
    std::lock_guard looking(lookMutex_);
    std::vector<std::pair<pid_t, Real>> running;
    std::vector<pid_t> asleep;
    {
        std::lock_guard lock(mutex_);
        for (const Participant& p : participants_) {
            if (p.asleep)
                asleep.push_back(p.tid);
            else
                running.emplace_back(p.tid, p.runningSince);
        }
    }
    Look seen = lookAtThreads(running, asleep);
    std::lock_guard lock(mutex_);
    otherWorking_ = seen.others;
    otherBusy_ = seen.busy;
    othersWork_.store(seen.others != Work::None, std::memory_order_relaxed);
    // A participant that sleeps in the kernel may wait for one that sleeps on the clock (a
    // join): the clock moves one step on, and looks again a moment later.
    kernelWaits_ = std::move(seen.kernelWaits);
    firstWaitSyscall_ = seen.firstWaitSyscall;
    if (kernelWaits_.empty()) kernelPace_.reset();
    advanceLocked();
    kernelWaits_.clear();
}

void VirtualClock::keeperLoop() {
    keeperTid_.store(static_cast<pid_t>(::syscall(SYS_gettid)));
    std::unique_lock lock(mutex_);
    while (!quit_) {
        Real until = std::chrono::steady_clock::now() + kLook;
        if (paceWait_) until = std::min(until, *paceWait_);
        keeperWake_.wait_until(lock, until);
        if (quit_) break;
        lock.unlock();
        look();
        lock.lock();
    }
    // Nobody waits on a clock that is going.
    for (Participant& p : participants_) p.wake.notify_all();
}

}  // namespace soak
