#pragma once
// The main thread's event dispatcher on a VirtualClock: posted events and socket notifiers
// as usual, timers due on the virtual clock. When it has nothing to do it tells the clock
// when its next timer is due and waits; the clock moves there (at once, once the other
// threads have settled) and wakes it. Installed with QCoreApplication::setEventDispatcher
// before the application object is made.
//
// It delivers no window-system events (the platform plug-in's own dispatcher would): on the
// offscreen platform no window is ever exposed, so nothing is painted.
#include <poll.h>

#include <QAbstractEventDispatcher>
#include <QList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

class QSocketNotifier;

namespace soak {

class VirtualClock;

class VirtualTimeDispatcher final : public QAbstractEventDispatcher {
    Q_OBJECT
  public:
    explicit VirtualTimeDispatcher(VirtualClock& clock, QObject* parent = nullptr);
    ~VirtualTimeDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType,
                       QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

  private:
    struct Timer {
        int id = 0;
        qint64 intervalMs = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        QObject* object = nullptr;
        std::int64_t dueNs = 0;
    };

    bool socketsDue();
    bool activateSockets(int timeoutMs);
    bool fireDueTimers();
    std::int64_t nextDueNs() const;
    void waitForWork();
    void drainWake();

    VirtualClock& clock_;
    std::vector<Timer> timers_;
    std::vector<int> firing_;  // timers whose event is being delivered (never fired again inside)
    std::vector<QSocketNotifier*> notifiers_;
    std::vector<pollfd> pollFds_;
    std::chrono::steady_clock::time_point socketsLookedAt_{};
    int wakeFd_ = -1;
    std::atomic<bool> interrupted_{false};
};

}  // namespace soak
