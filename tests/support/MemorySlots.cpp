#include "support/MemorySlots.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

namespace {

constexpr long long kGiB = 1024LL * 1024 * 1024;
constexpr long long kReserve = 2 * kGiB;
constexpr long long kSlotBytes = kGiB / 4;

long long memoryTotal() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kib = 0;
    while (meminfo >> key >> kib) {
        if (key == "MemTotal:") return kib * 1024;
        meminfo.ignore(256, '\n');
    }
    return 0;
}

// The one folder every test command on the machine shares: a lock folder the system clears at
// boot, open to every user. KELVARA_MEMORY_SLOTS names another.
std::string slotFolder() {
    if (const char* set = std::getenv("KELVARA_MEMORY_SLOTS")) return set;
    for (const char* parent : {"/run/lock", "/dev/shm", "/tmp"})
        if (::access(parent, W_OK) == 0) return std::string(parent) + "/kelvara-memory-slots";
    return "/tmp/kelvara-memory-slots";
}

// Opens (making it when missing) a file of the folder for its lock alone: read-only, so that
// one made by another user serves as well, and closed on exec, so that nothing the test starts
// holds it on after the test.
int openLockFile(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) return fd;
    fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) ::fchmod(fd, 0666);
    return fd;
}

std::string folderMade() {
    const std::string folder = slotFolder();
    if (::mkdir(folder.c_str(), 01777) == 0) ::chmod(folder.c_str(), 01777);
    return folder;
}

// Tries every slot once, keeping the ones locked; all of them are let go when fewer than
// `count` were free, so that a waiter never holds some while it waits for the rest.
std::vector<int> tryToTake(const std::string& folder, int slots, int count) {
    std::vector<int> held;
    for (int i = 0; i < slots && int(held.size()) < count; ++i) {
        const int fd = openLockFile(folder, "slot." + std::to_string(i));
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            held.push_back(fd);
        else
            ::close(fd);
    }
    if (int(held.size()) == count) return held;
    for (int fd : held) ::close(fd);
    return {};
}

// Set in the environment of what a holder of slots starts.
constexpr const char* kHeldAbove = "KELVARA_MEMORY_SLOTS_HELD";

}  // namespace

// A child that waited for slots of its own could wait for ever on a full machine while its
// parent, holding its share, waited for the child: a test's child program waited 89 s so, and
// its test ran out of time.
MemorySlots MemorySlots::takeForThisProcess(int count) {
    if (std::getenv(kHeldAbove) != nullptr) return MemorySlots({});
    MemorySlots held = take(count);
    ::setenv(kHeldAbove, "1", 1);
    return held;
}

int MemorySlots::onThisMachine() {
    return int(std::max(1LL, (memoryTotal() - kReserve) / kSlotBytes));
}

MemorySlots MemorySlots::take(int count) {
    const int slots = onThisMachine();
    count = std::clamp(count, 1, slots);
    const std::string folder = folderMade();
    // One waiter at a time looks for free slots, the others wait their turn on the queue's
    // lock: a waiter for two slots is not passed for ever by the waiters for one.
    const int queue = openLockFile(folder, "queue");
    if (queue < 0) {
        std::fprintf(stderr, "memory slots: cannot open %s/queue; running without a slot\n",
                     folder.c_str());
        return MemorySlots({});
    }
    const auto began = std::chrono::steady_clock::now();
    ::flock(queue, LOCK_EX);
    std::vector<int> held;
    while ((held = tryToTake(folder, slots, count)).empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::close(queue);
    const auto waited =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began)
            .count();
    if (waited >= 5)
        std::fprintf(stderr, "memory slots: waited %lld s for %d of the machine's %d\n",
                     static_cast<long long>(waited), count, slots);
    return MemorySlots(std::move(held));
}

MemorySlots::MemorySlots(MemorySlots&& other) noexcept : held_(std::move(other.held_)) {
    other.held_.clear();
}

MemorySlots::~MemorySlots() {
    for (int fd : held_) ::close(fd);
}

}  // namespace testsupport
