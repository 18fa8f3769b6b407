// The built program quits with its microphone on air while the sound server is held still
// (a busy or stalled server): the quit asks the server again for a while, so the loopback goes
// with the program once the server answers, and the program still ends by itself. The master
// volume it keeps is the music's own level, not the level ducked under the microphone.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "support/PrivatePulseServer.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"

namespace {

// The loopbacks the server holds from the test's microphone.
int loopbacks(PrivatePulseServer& server) {
    int n = 0;
    for (const QString& line : server.pactlOutput({"list", "short", "modules"}).split('\n'))
        if (line.contains(QLatin1String("module-loopback")) &&
            line.contains(QLatin1String("studio_mic")))
            ++n;
    return n;
}

// A home whose events switch the microphone on as the program starts.
void writeMicrophoneStation(const QString& home) {
    const QString data = home + QStringLiteral("/Music/Kelvara");
    QDir().mkpath(data + QStringLiteral("/Library"));
    QFile events(data + QStringLiteral("/Library/Kelvara Events Backup"));
    if (events.open(QIODevice::WriteOnly))
        events.write("D** ---- Kelvara Events List\nAt Startup\tMic Play-Thru: On\t\t\t\t\t\n");
    QSettings settings(home + QStringLiteral("/.config/Kelvara/Kelvara.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("3032"), QStringLiteral("1"));  // events on
    settings.sync();
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(100);
    }
    return true;
}

}  // namespace

TEST(QuitMicrophoneProgram, TheQuitTakesTheMicrophoneOffAirFromAServerHeldStill) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();
    ASSERT_TRUE(server.pactl(
        {"load-module", "module-null-source", "source_name=studio_mic", "description=Microphone"},
        50));
    ASSERT_TRUE(server.pactl({"set-default-source", "studio_mic"}));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    writeMicrophoneStation(home.path());
    QProcessEnvironment env = programEnvironment(home.path());
    env.insert(QStringLiteral("PULSE_SERVER"), server.address());
    env.remove(QStringLiteral("KELVARA_AUDIO"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(KELVARA_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    const bool live = waitFor([&] { return loopbacks(server) == 1; }, 90000);
    if (!live) {
        program.kill();
        program.waitForFinished(10000);
        FAIL() << "the start's event never put the microphone on air:\n"
               << program.readAll().toStdString();
    }

    // The quit comes while the server is held still, and the server goes on a few seconds on.
    const auto serverPid = pid_t(server.processId());
    signalChild(serverPid, SIGSTOP);
    signalChild(program, SIGTERM);
    QThread::sleep(4);
    signalChild(serverPid, SIGCONT);
    const bool ended = program.waitForFinished(90000);
    const QByteArray output = program.readAll();
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    ASSERT_TRUE(ended) << "the quit did not end:\n" << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(loopbacks(server), 0) << "the microphone stays on air after the program has gone:\n"
                                    << output.toStdString();
    const QSettings saved(home.path() + QStringLiteral("/.config/Kelvara/Kelvara.ini"),
                          QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("3050")).toString(), QStringLiteral("300"))
        << "the next start would play the music ducked, with no microphone on";
}
