/*
 * Records what a program asks of the desktop and lets a test read it from another thread, under a
 * mutex in each fake. `offerLogind` and `offerScreenSaver` create a fake, hand it to the worker
 * thread and export its slots over the "-fake" connection, while `program` opens a separate
 * connection, so that requests cross the bus daemon. Teardown continues a stalled daemon, ends the
 * thread, deletes the fakes and then drops both connections.
 */
#include "support/FakeDesktopServices.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "support/SignalChild.h"

FakeLogind::~FakeLogind() {
    for (int fd : readEnds_) ::close(fd);
}

QStringList FakeLogind::calls() const {
    QMutexLocker lock(&mutex_);
    return calls_;
}

int FakeLogind::blocks() const {
    QMutexLocker lock(&mutex_);
    return int(readEnds_.size());
}

bool FakeLogind::released(int index) const {
    QMutexLocker lock(&mutex_);
    // A timeout of 0 makes this a glance, not a wait. The read end hangs up only when every copy
    // of the write end is closed. `index` counts from 0 and must be below `blocks()`.
    pollfd p{readEnds_.at(index), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLIN));
}

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString& what, const QString& who,
                                            const QString& why, const QString& mode) {
    QMutexLocker lock(&mutex_);
    calls_ << (what + "|" + who + "|" + why + "|" + mode);
    int ends[2];
    if (::pipe(ends) != 0) return {};
    // The position in this list is the number `released` takes. A failed pipe adds none, though
    // its call is already recorded.
    readEnds_ << ends[0];
    QDBusUnixFileDescriptor handed(ends[1]);  // a copy travels; ours closes now
    ::close(ends[1]);
    return handed;
}

QStringList FakeScreenSaver::calls() const {
    QMutexLocker lock(&mutex_);
    return calls_;
}

QList<uint> FakeScreenSaver::released() const {
    QMutexLocker lock(&mutex_);
    return released_;
}

uint FakeScreenSaver::Inhibit(const QString& who, const QString& why) {
    QMutexLocker lock(&mutex_);
    calls_ << (who + "|" + why);
    // The call is counted first, so the first cookie is 71 and the second 72.
    return 70u + uint(calls_.size());
}

void FakeScreenSaver::UnInhibit(uint cookie) {
    QMutexLocker lock(&mutex_);
    released_ << cookie;
}

ServiceBus::ServiceBus(const QString& name, PrivateBus::Users users) : bus(users), name_(name) {
    if (!address.isEmpty()) services_.start();
}

ServiceBus::~ServiceBus() {
    goOn();
    services_.quit();
    services_.wait();
    // Deleting from this thread is sound only after `wait`, when no slot can still be running.
    qDeleteAll(owned_);
    QDBusConnection::disconnectFromBus(name_ + QStringLiteral("-fake"));
    QDBusConnection::disconnectFromBus(name_ + QStringLiteral("-program"));
}

QDBusConnection ServiceBus::program() {
    return QDBusConnection::connectToBus(address, name_ + QStringLiteral("-program"));
}

bool ServiceBus::offer(QObject* service, const QString& path, const QString& name) {
    owned_ << service;
    // Moved before it is registered, so that even the first call is answered on the worker thread.
    service->moveToThread(&services_);
    QDBusConnection connection =
        QDBusConnection::connectToBus(address, name_ + QStringLiteral("-fake"));
    return connection.registerObject(path, service, QDBusConnection::ExportAllSlots) &&
           connection.registerService(name);
}

namespace {

template <class Service>
Service* offered(ServiceBus& bus, const char* path, const char* name) {
    auto* service = new Service;
    // A refused service stays in `owned_` and is deleted with the bus, so the null loses nothing.
    return bus.offer(service, QLatin1String(path), QLatin1String(name)) ? service : nullptr;
}

}  // namespace

FakeLogind* ServiceBus::offerLogind() {
    return offered<FakeLogind>(*this, "/org/freedesktop/login1", "org.freedesktop.login1");
}

FakeScreenSaver* ServiceBus::offerScreenSaver() {
    return offered<FakeScreenSaver>(*this, "/org/freedesktop/ScreenSaver",
                                    "org.freedesktop.ScreenSaver");
}

void ServiceBus::stall() {
    if (address.isEmpty() || stalled_) return;
    stalled_ = signalChild(bus.daemon, SIGSTOP);
}

void ServiceBus::goOn() {
    if (!stalled_) return;
    signalChild(bus.daemon, SIGCONT);
    stalled_ = false;
}
