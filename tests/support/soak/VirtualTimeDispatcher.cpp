#include "support/soak/VirtualTimeDispatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>

#include "support/soak/VirtualClock.h"

namespace soak {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

short pollEvents(QSocketNotifier::Type type) {
    switch (type) {
        case QSocketNotifier::Read:
            return POLLIN;
        case QSocketNotifier::Write:
            return POLLOUT;
        case QSocketNotifier::Exception:
            return POLLPRI;
    }
    return 0;
}

}  // namespace

VirtualTimeDispatcher::VirtualTimeDispatcher(VirtualClock& clock, QObject* parent)
    : QAbstractEventDispatcher(parent),
      clock_(clock),
      wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    clock_.setMainWake([fd = wakeFd_] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
    });
}

VirtualTimeDispatcher::~VirtualTimeDispatcher() {
    clock_.setMainWake(nullptr);
    ::close(wakeFd_);
}

bool VirtualTimeDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags) {
    interrupted_.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();
    const bool sockets = !(flags & QEventLoop::ExcludeSocketNotifiers) && socketsDue();
    bool worked = (sockets && activateSockets(0)) | fireDueTimers();
    if (worked || !(flags & QEventLoop::WaitForMoreEvents) || interrupted_.load()) return worked;
    emit aboutToBlock();
    waitForWork();
    emit awake();
    QCoreApplication::sendPostedEvents();
    if (!(flags & QEventLoop::ExcludeSocketNotifiers) && socketsDue()) activateSockets(0);
    fireDueTimers();
    return true;
}

// Sockets are looked at every few milliseconds of real time while the loop is busy (and
// whenever it blocks): a look is a system call, and the loop turns thousands of times a
// second.
bool VirtualTimeDispatcher::socketsDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now - socketsLookedAt_ < std::chrono::milliseconds(2)) return false;
    socketsLookedAt_ = now;
    return true;
}

// Until an event is posted, a socket is ready, the loop is interrupted or the next timer
// is due on the clock.
void VirtualTimeDispatcher::waitForWork() {
    if (clock_.mainIdle(nextDueNs()) && clock_.mainWait()) {
        pollFds_.clear();
        pollFds_.push_back({wakeFd_, POLLIN, 0});
        for (QSocketNotifier* n : notifiers_)
            pollFds_.push_back({static_cast<int>(n->socket()), pollEvents(n->type()), 0});
        int ready = 0;
        do {
            ready = ::poll(pollFds_.data(), pollFds_.size(), -1);
        } while (ready < 0 && errno == EINTR);
        drainWake();
        socketsLookedAt_ = {};  // what woke it is seen to at once
    }
    clock_.mainAwake();
}

void VirtualTimeDispatcher::drainWake() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(wakeFd_, &count, sizeof count);
}

bool VirtualTimeDispatcher::activateSockets(int timeoutMs) {
    if (notifiers_.empty()) return false;
    std::vector<QSocketNotifier*> polled = notifiers_;
    std::vector<pollfd>& fds = pollFds_;
    fds.clear();
    for (QSocketNotifier* n : polled)
        fds.push_back({static_cast<int>(n->socket()), pollEvents(n->type()), 0});
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
    bool activated = false;
    for (std::size_t i = 0; i < polled.size(); ++i) {
        if (!(fds[i].revents & (fds[i].events | POLLERR | POLLHUP | POLLNVAL))) continue;
        // A notifier an earlier one's handler unregistered is not activated.
        if (std::find(notifiers_.begin(), notifiers_.end(), polled[i]) == notifiers_.end())
            continue;
        QEvent event(QEvent::SockAct);
        QCoreApplication::sendEvent(polled[i], &event);
        activated = true;
    }
    return activated;
}

std::int64_t VirtualTimeDispatcher::nextDueNs() const {
    std::int64_t next = VirtualClock::kNever;
    for (const Timer& t : timers_)
        if (std::find(firing_.begin(), firing_.end(), t.id) == firing_.end())
            next = std::min(next, t.dueNs);
    return next;
}

// Each timer due now fires once, in the order they are due; a timer whose event is still
// being delivered (its handler runs an event loop) is not fired again inside it.
bool VirtualTimeDispatcher::fireDueTimers() {
    const std::int64_t now = clock_.elapsedNs();
    std::vector<std::pair<std::int64_t, int>> due;
    for (const Timer& t : timers_)
        if (t.dueNs <= now && std::find(firing_.begin(), firing_.end(), t.id) == firing_.end())
            due.emplace_back(t.dueNs, t.id);
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        const auto it = std::find_if(timers_.begin(), timers_.end(),
                                     [id = id](const Timer& t) { return t.id == id; });
        if (it == timers_.end() || it->dueNs > now) continue;  // stopped or restarted meanwhile
        // The next due time, as Qt's own timers keep it: a period on, or a period from now
        // when that has passed already.
        it->dueNs += it->intervalMs * kNsPerMs;
        if (it->dueNs < now) it->dueNs = now + it->intervalMs * kNsPerMs;
        QObject* object = it->object;
        firing_.push_back(id);
        QTimerEvent event(id);
        QCoreApplication::sendEvent(object, &event);
        firing_.erase(std::find(firing_.begin(), firing_.end(), id));
    }
    return !due.empty();
}

void VirtualTimeDispatcher::registerSocketNotifier(QSocketNotifier* notifier) {
    notifiers_.push_back(notifier);
    wakeUp();
}

void VirtualTimeDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier) {
    std::erase(notifiers_, notifier);
}

void VirtualTimeDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                                          QObject* object) {
    timers_.push_back({timerId, interval, timerType, object,
                       clock_.elapsedNs() + std::max<qint64>(interval, 0) * kNsPerMs});
}

bool VirtualTimeDispatcher::unregisterTimer(int timerId) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.id == timerId; }) > 0;
}

bool VirtualTimeDispatcher::unregisterTimers(QObject* object) {
    return std::erase_if(timers_, [&](const Timer& t) { return t.object == object; }) > 0;
}

QList<QAbstractEventDispatcher::TimerInfo> VirtualTimeDispatcher::registeredTimers(
    QObject* object) const {
    QList<TimerInfo> list;
    for (const Timer& t : timers_)
        if (t.object == object)
            list.append(TimerInfo(t.id, static_cast<int>(t.intervalMs), t.type));
    return list;
}

int VirtualTimeDispatcher::remainingTime(int timerId) {
    for (const Timer& t : timers_) {
        if (t.id == timerId)
            return static_cast<int>(
                std::max<std::int64_t>(0, (t.dueNs - clock_.elapsedNs()) / kNsPerMs));
    }
    return -1;
}

void VirtualTimeDispatcher::wakeUp() { clock_.wakeMain(); }

void VirtualTimeDispatcher::interrupt() {
    interrupted_.store(true);
    wakeUp();
}

}  // namespace soak
