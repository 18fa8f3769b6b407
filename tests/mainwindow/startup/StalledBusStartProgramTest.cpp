// The program itself started under a bus whose daemon takes connections and never answers
// (a private dbus-daemon stopped with SIGSTOP): the session bus, the system bus, or the
// session bus stopped only once the program plays. It opens, plays its start-up playlist on
// the null audio device, tells once that the bus stopped at its start is not reachable, ends
// a second start (refused by its lock where the session bus does not answer, handed over on
// it where it does), and ends on SIGTERM with status 0. The xvfb label runs the same on an X
// server (KELVARA_TEST_ON_THE_DISPLAY). The first call on such a bus waited for its answer
// for good: the start never opened, or its end never came.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>

#include "support/PrivateBus.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/ToneStation.h"

namespace {

enum class Stopped { SessionAtStart, SystemAtStart, SessionWhilePlaying };

struct Case {
    const char* name;
    Stopped stopped;
    const char* told;  // the line the start tells once; empty: none
    int secondExit;    // 1: refused by the lock; 0: handed to the first run over the bus
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void stop(PrivateBus& bus) { signalChild(bus.daemon, SIGSTOP); }

class StalledBusStartProgram : public ::testing::TestWithParam<Case> {};

TEST_P(StalledBusStartProgram, ItPlaysTellsOnceRefusesASecondStartAndQuits) {
    const Case c = GetParam();
    PrivateBus session, system;
    if (session.address.isEmpty() || system.address.isEmpty())
        GTEST_SKIP() << "no dbus-daemon here";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const tonestation::Station station = tonestation::writeStation(
        home.path(), {440, 660, 880}, 20.0, QStringLiteral("00:18.00"), 1.0);
    QProcessEnvironment env = nullDeviceEnvironment(home.path());
    // Run again under an X server (the xvfb label): the program on it, as a desktop runs it.
    if (qEnvironmentVariableIsSet("KELVARA_TEST_ON_THE_DISPLAY")) {
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address);
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), system.address);
    if (c.stopped == Stopped::SessionAtStart) stop(session);
    if (c.stopped == Stopped::SystemAtStart) stop(system);

    // Four minutes for each step: a start or an end that hangs is found out here.
    constexpr int kStepMs = 240000;
    const QString program = QStringLiteral(KELVARA_PROGRAM);
    QProcess first;
    QByteArray output;
    const bool plays = startUntil(
        first, program, env, output,
        [&](const QByteArray&) { return tonestation::playsLogged(station) >= 1; }, kStepMs);
    if (!plays) first.kill();
    ASSERT_TRUE(plays) << "the first track is not in the play log\n" << output.toStdString();
    if (c.stopped == Stopped::SessionWhilePlaying) stop(session);

    QProcess second;
    QByteArray refusal;
    const bool ended = startUntil(
        second, program, env, refusal,
        [&](const QByteArray&) { return second.state() != QProcess::Running; }, kStepMs);
    if (!ended) second.kill();
    EXPECT_TRUE(ended) << "the second start did not end\n" << refusal.toStdString();
    EXPECT_EQ(second.exitCode(), c.secondExit) << refusal.toStdString();
    if (c.secondExit == 1) {
        EXPECT_TRUE(refusal.contains("Kelvara is already running for this user on this computer"))
            << refusal.toStdString();
    }

    const bool quit = endsOnSigterm(first, output, kStepMs);
    ASSERT_TRUE(quit) << "the quit did not end\n" << output.toStdString();
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(first.exitCode(), 0) << output.toStdString();
    const QByteArray told = QByteArray(c.told);
    EXPECT_EQ(output.count(told.isEmpty() ? QByteArray("is not reachable: it did not") : told),
              told.isEmpty() ? 0 : 1)
        << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    , StalledBusStartProgram,
    ::testing::Values(Case{"SessionBusStoppedAtTheStart", Stopped::SessionAtStart,
                           "The session bus is not reachable: it did not answer within 5 seconds, "
                           "and Kelvara runs without it.",
                           1},
                      Case{"SystemBusStoppedAtTheStart", Stopped::SystemAtStart,
                           "The system bus is not reachable: it did not answer within 5 seconds, "
                           "and Kelvara runs without it.",
                           0},
                      Case{"SessionBusStoppedWhilePlaying", Stopped::SessionWhilePlaying, "", 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
