// The start's probe of a bus daemon, against private dbus-daemons: one that answers, the same
// stopped with SIGSTOP (it takes the connection and never answers), an address list whose
// first address has no daemon, a socket nobody listens on, and addresses the probe does not
// follow, which are left to the D-Bus library.
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/system/BusProbe.h"
#include "support/PrivateBus.h"
#include "support/SignalChild.h"

namespace {

using platform::busprobe::Answer;
using platform::busprobe::ask;

QDeadlineTimer seconds(int s) { return QDeadlineTimer(s * 1000); }

TEST(BusProbe, TellsADaemonThatAnswersFromOneThatDoesNot) {
    PrivateBus bus;
    if (bus.address.isEmpty()) GTEST_SKIP() << "no dbus-daemon here";
    const QByteArray address = bus.address.toUtf8();
    const struct {
        QByteArray addresses;
        Answer answer;
    } cases[] = {
        {address, Answer::Answered},
        {"unix:path=/nonexistent/bus;" + address, Answer::Answered},
        {"unix:path=/nonexistent/bus", Answer::Unreachable},
        {"disabled:", Answer::NotAsked},
        {"autolaunch:", Answer::NotAsked},
        {"", Answer::NotAsked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(c.addresses, seconds(60)), c.answer) << c.addresses.toStdString();

    signalChild(bus.daemon, SIGSTOP);
    EXPECT_EQ(ask(address, seconds(1)), Answer::Silent);
    signalChild(bus.daemon, SIGCONT);
}

}  // namespace
