// The program itself playing, with GIO's session bus connection made (a track of its playlist
// lies on a server share it has seen, with the login in the keyring: GVfs is asked for the
// share over the session bus), and then the session bus daemon killed, as when the desktop's
// session ends or restarts: the program plays on and the play log goes on, it tells once that
// the session bus is not reachable, and it ends on SIGTERM with status 0. GIO's connection
// raised SIGTERM on the process as its bus went away, and the station stopped on air.
#include <gtest/gtest.h>
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "support/GvfsSession.h"
#include "support/PrivateBus.h"
#include "support/ProgramEnvironment.h"
#include "support/SignalChild.h"
#include "support/TestKeyring.h"
#include "support/ToneStation.h"

namespace {

// Reads `process`'s output into `output` until `done` holds, the process has ended, or `ms`
// have passed; true when `done` held.
bool readUntil(QProcess& process, QByteArray& output, const std::function<bool()>& done, int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms && process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        output += process.readAll();
        if (done()) return true;
    }
    output += process.readAll();
    return done();
}

// The library keeps the track's file at `stored` (a colon path) in place of its own folder.
bool keepOnShare(const tonestation::Station& station, const QString& file,
                 const QByteArray& stored) {
    QFile library(station.libraryFile());
    if (!library.open(QIODevice::ReadOnly)) return false;
    QByteArray text = library.readAll();
    library.close();
    const QByteArray path = (station.data + QStringLiteral("/Music/") + file).toUtf8();
    if (!text.contains(path)) return false;
    text.replace(path, stored);
    return library.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           library.write(text) == text.size();
}

TEST(SessionBusEndWhilePlaying, TheProgramPlaysOnTellsOnceAndQuits) {
    // GVfs's daemons, which the bus starts for the program's mount, in a runtime folder of the
    // test's own.
    GvfsSession gvfs;
    if (!gvfs.why.isEmpty()) GTEST_SKIP() << gvfs.why.toStdString();
    PrivateBus& session = *gvfs.bus;
    TestKeyring keyring(session);
    if (!keyring.why.isEmpty()) GTEST_SKIP() << keyring.why.toStdString();
    const QString monitorProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
    if (monitorProgram.isEmpty()) GTEST_SKIP() << "no dbus-monitor here";

    // The second track lies on the share "Jingles", seen on a server that refuses the
    // connection; its login is in the keyring, so the program asks GVfs for the share.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const tonestation::Station station = tonestation::writeStation(
        home.path(), {440, 660, 880, 990}, 20.0, QStringLiteral("00:18.00"), 1.0);
    ASSERT_TRUE(keepOnShare(station, QStringLiteral("tone2.wav"), "Jingles:tone2.wav"));
    {
        QSettings settings(home.filePath(QStringLiteral(".config/Kelvara/Kelvara.ini")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("3465"),
                          QStringLiteral("jingles\tsmb://127.0.0.1:1/Jingles"));
    }
    ASSERT_EQ(TestKeyring::storeServerLogin(QStringLiteral("127.0.0.1:1"), "dj:pw"), QString());

    // GVfs's calls on the bus, as the bus carries them.
    QProcess monitor;
    monitor.setProcessChannelMode(QProcess::MergedChannels);
    monitor.start(monitorProgram, {QStringLiteral("--address"), session.address});
    ASSERT_TRUE(monitor.waitForStarted(10000));

    QProcessEnvironment env = nullDeviceEnvironment(home.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session.address);
    // Four minutes for each step: a start or an end that hangs is found out here.
    constexpr int kStepMs = 240000;
    QProcess program;
    QByteArray output;
    const bool plays = startUntil(
        program, QStringLiteral(KELVARA_PROGRAM), env, output,
        [&](const QByteArray&) { return tonestation::playsLogged(station) >= 1; }, kStepMs);
    if (!plays) program.kill();
    ASSERT_TRUE(plays) << "the first track is not in the play log\n" << output.toStdString();
    QByteArray traffic;
    const bool asked = readUntil(
        monitor, traffic, [&] { return traffic.contains("org.gtk.vfs"); }, kStepMs);
    output += program.readAll();
    ASSERT_TRUE(asked) << "GVfs was not asked for the share\n" << output.toStdString();

    // The session bus daemon ends.
    session.daemon.kill();
    ASSERT_TRUE(session.daemon.waitForFinished(30000));
    const int playedBefore = tonestation::playsLogged(station);
    const bool playsOn = readUntil(
        program, output, [&] { return tonestation::playsLogged(station) > playedBefore; }, kStepMs);
    EXPECT_TRUE(playsOn) << "the play log stopped with the session bus\n" << output.toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << output.toStdString();

    const bool quit = endsOnSigterm(program, output, kStepMs);
    ASSERT_TRUE(quit) << "the quit did not end\n" << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(output.count("The session bus is not reachable: its daemon ended, and Kelvara runs "
                           "without it."),
              1)
        << output.toStdString();
}

}  // namespace
