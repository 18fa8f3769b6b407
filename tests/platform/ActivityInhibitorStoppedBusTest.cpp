// The desktop's sleep block asked of a system bus whose daemon answered at the start and has
// stopped since (SIGSTOP), before the inhibitor's first call on it: the activity settles with
// no block held, and the toolkit's connection thread, which makes every connection of the
// process and which the process's end waits for, stays free. The inhibitor's connection
// waited for the daemon's first answer there with no limit.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDBusConnection>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/system/ActivityInhibitor.h"
#include "support/PrivateBus.h"
#include "support/ScopedEnv.h"
#include "support/SignalChild.h"
#include "support/WaitUntil.h"

namespace {

// A new connection to `address` is made within a minute.
bool connectionThreadFree(const QString& address) {
    const auto made = std::make_shared<std::atomic_bool>(false);
    std::thread([address, made] {
        QDBusConnection::connectToBus(address, QStringLiteral("connection-thread-check"));
        *made = true;
    }).detach();
    return waitUntil([&] { return made->load(); }, 60000);
}

TEST(ActivityInhibitorStoppedBus, ASystemBusStoppedSinceTheStartHoldsNoConnection) {
    PrivateBus system, session;
    if (system.address.isEmpty() || session.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon here";
    const ScopedEnv systemAddress("DBUS_SYSTEM_BUS_ADDRESS", system.address.toUtf8());
    const ScopedEnv sessionAddress("DBUS_SESSION_BUS_ADDRESS", session.address.toUtf8());
    const auto daemon = pid_t(system.daemon.processId());
    signalChild(daemon, SIGSTOP);
    {
        platform::ActivityInhibitor inhibitor;
        const std::unique_ptr<platform::HeldActivity> held =
            inhibitor.begin(QStringLiteral("Playlist is playing"), false);
        EXPECT_TRUE(waitUntil([&] { return held->settled(); }, 60000)) << "the block never settled";
        EXPECT_FALSE(held->holdsSleepBlock());
        EXPECT_TRUE(connectionThreadFree(session.address))
            << "the toolkit's connection thread is held by the stopped bus";
        // The daemon goes on, so that a connection still held ends with the inhibitor.
        signalChild(daemon, SIGCONT);
    }
}

}  // namespace
