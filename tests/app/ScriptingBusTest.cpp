// The scripting suite and MPRIS on a bus of the test's own, driven with `gdbus call` as a
// script would drive them: the commands reach the window's operations, insert track answers
// whether it found one, MPRIS shows the track on air and drives the transport only with the
// media keys on, the program's name makes a second start hand its files over, and a caller of
// another user is refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <thread>

#include "ScriptingDoubles.h"
#include "app/OpenedDocuments.h"
#include "app/scripting/ScriptingBus.h"
#include "app/scripting/ScriptingSuite.h"
#include "support/PostedBefore.h"
#include "support/SignalChild.h"
#include "support/WaitUntil.h"

namespace {

// A bus daemon of the test's own, on an abstract socket (which any local user may reach);
// `anyUser` lets processes of other users connect, as a session bus opened to them would.
struct TestBus {
    QTemporaryDir dir;
    QProcess daemon;
    QString address;
    explicit TestBus(bool anyUser = false) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty() || !dir.isValid()) return;
        static int buses = 0;
        const QString name = QStringLiteral("kelvara-test-%1-%2").arg(::getpid()).arg(++buses);
        const QString config = dir.path() + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral("<busconfig><type>session</type>"
                                  "<listen>unix:abstract=%1</listen><auth>EXTERNAL</auth>"
                                  "<policy context=\"default\">%2"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                  "</busconfig>\n")
                       .arg(name, anyUser ? QStringLiteral("<allow user=\"*\"/>") : QString())
                       .toUtf8());
        file.close();
        inOwnProcessGroup(daemon);  // a test holds it still
        daemon.start(program, {QStringLiteral("--config-file=") + config,
                               QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!daemon.waitForStarted(5000)) return;
        waitUntil([&] { return daemon.canReadLine(); }, 30000);
        address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~TestBus() {
        daemon.kill();
        daemon.waitForFinished(2000);
    }
};

struct BusFixture : ::testing::Test {
    UiServicesDouble ui;
    ScriptingLibrary library;
    ScriptedWindow window;
    scripting::ScriptingSuite suite;
    OpenedDocuments documents;
    std::unique_ptr<TestBus> bus;
    std::unique_ptr<scripting::ScriptingBus> served;
    QString connectionName;

    // Serves the suite on a bus of its own; false (the test skips) without dbus-daemon.
    bool serve(bool anyUser = false) {
        ui.adminMode = true;
        bus = std::make_unique<TestBus>(anyUser);
        if (bus->address.isEmpty() || QStandardPaths::findExecutable("gdbus").isEmpty())
            return false;
        static int connections = 0;
        connectionName = QStringLiteral("scripting-%1").arg(++connections);
        QDBusConnection connection = QDBusConnection::connectToBus(bus->address, connectionName);
        served = std::make_unique<scripting::ScriptingBus>(suite, documents, connection);
        if (!scripting::claimProgramName(connection) || !served->serve(true)) return false;
        // The MPRIS name is asked for in the background.
        return waitUntil([&] {
            return connection.interface()->isServiceRegistered(
                QString::fromLatin1(scripting::kMprisName));
        });
    }
    ~BusFixture() override {
        served.reset();
        if (!connectionName.isEmpty()) QDBusConnection::disconnectFromBus(connectionName);
    }

    // Runs `gdbus call` (before it, `prefix`, such as setpriv) while this process serves it.
    QString call(const QString& destination, const QString& path, const QString& method,
                 const QStringList& arguments = {}, const QStringList& prefix = {}) {
        QProcess gdbus;
        gdbus.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args = prefix;
        args << QStringLiteral("gdbus") << QStringLiteral("call") << QStringLiteral("--address")
             << bus->address << QStringLiteral("--dest") << destination
             << QStringLiteral("--object-path") << path << QStringLiteral("--method") << method
             << arguments;
        gdbus.start(args.takeFirst(), args);
        runEventsUntil([&] { return gdbus.state() == QProcess::NotRunning; }, 20000);
        return QString::fromUtf8(gdbus.readAll()).trimmed();
    }
    QString suiteCall(const QString& method, const QStringList& arguments = {}) {
        return call(QString::fromLatin1(scripting::kServiceName),
                    QString::fromLatin1(scripting::kObjectPath),
                    QStringLiteral("com.brunholdmedia.Kelvara.") + method, arguments);
    }
    QString mprisProperty(const QString& name) {
        return call(QString::fromLatin1(scripting::kMprisName),
                    QString::fromLatin1(scripting::kMprisPath),
                    QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                    {QStringLiteral("org.mpris.MediaPlayer2.Player"), name});
    }
};

TEST_F(BusFixture, ScriptsDriveTheWindowsOperations) {
    if (!serve()) GTEST_SKIP() << "no dbus-daemon or gdbus here";
    EXPECT_EQ(suiteCall(QStringLiteral("Segue")), QStringLiteral("()"));
    EXPECT_EQ(window.calls, QStringList{"segue"});
    window.calls.clear();
    EXPECT_EQ(suiteCall(QStringLiteral("Stop")), QStringLiteral("()"));
    EXPECT_EQ(window.calls, QStringList{"playstart"});

    EXPECT_EQ(suiteCall(QStringLiteral("InsertTrack"), {"Moonlight", "false"}),
              QStringLiteral("(true,)"));
    EXPECT_EQ(window.list.recordAt(1), 3);
    EXPECT_EQ(suiteCall(QStringLiteral("InsertTrack"), {"Nothing Like It", "false"}),
              QStringLiteral("(false,)"));
    suiteCall(QStringLiteral("SetMicrophone"), {"true"});
    EXPECT_EQ(window.calls.last(), QStringLiteral("talkOver(1)"));

    // A locked administration mode changes nothing: the command runs and answers at once.
    ui.adminMode = false;
    EXPECT_EQ(suiteCall(QStringLiteral("SetMicrophone"), {"false"}), QStringLiteral("()"));
    EXPECT_EQ(window.calls.last(), QStringLiteral("talkOver(0)"));
}

TEST_F(BusFixture, MprisShowsTheTrackOnAir) {
    if (!serve()) GTEST_SKIP() << "no dbus-daemon or gdbus here";
    EXPECT_TRUE(mprisProperty(QStringLiteral("PlaybackStatus")).contains("'Stopped'"));
    // A tag's line break, NUL and escape sequence stay out of the texts the widgets show: the
    // bus would cut the title at the NUL.
    window.facts = {true,
                    3,
                    QStringLiteral("Moon\r\nlight") + QChar(0) + QStringLiteral("\x1b[1m!"),
                    QStringLiteral("Artist"),
                    QStringLiteral("Nights"),
                    200.5,
                    12};
    const QString metadata = mprisProperty(QStringLiteral("Metadata"));
    EXPECT_TRUE(metadata.contains("'xesam:title': <'Moon light!'>")) << metadata.toStdString();
    EXPECT_TRUE(metadata.contains("'xesam:artist': <['Artist']>")) << metadata.toStdString();
    EXPECT_TRUE(metadata.contains("'mpris:length': <int64 200500000>")) << metadata.toStdString();
    EXPECT_TRUE(mprisProperty(QStringLiteral("PlaybackStatus")).contains("'Playing'"));
}

// The desktop's media keys and widgets drive the transport only while Enable Media Keys is
// on, and then as the keyboard's media keys do.
TEST_F(BusFixture, MprisTransportActsOnlyWithTheMediaKeysOn) {
    if (!serve()) GTEST_SKIP() << "no dbus-daemon or gdbus here";
    const struct {
        const char* method;
        QStringList withKeysOn;  // what the window is asked, the playlist running
    } cases[] = {
        {"Next", {"mediaKey(17)"}},      {"Previous", {"mediaKey(18)"}},
        {"PlayPause", {"mediaKey(16)"}}, {"Play", {}},
        {"Pause", {"playstart"}},        {"Stop", {"playstart"}},
    };
    const auto mpris = [&](const char* method) {
        call(QString::fromLatin1(scripting::kMprisName), QString::fromLatin1(scripting::kMprisPath),
             QStringLiteral("org.mpris.MediaPlayer2.Player.") + QLatin1String(method));
        // Commands run in the order they came: once Show has run, the one before it has too.
        suiteCall(QStringLiteral("Show"));
        runEventsUntil([&] { return window.calls.endsWith(QStringLiteral("raise")); }, 10000);
        if (window.calls.endsWith(QStringLiteral("raise")))
            window.calls.removeLast();
        else
            ADD_FAILURE() << "Show never ran";
    };
    for (const bool on : {false, true}) {
        window.keysOn = on;
        EXPECT_TRUE(mprisProperty(QStringLiteral("CanGoNext")).contains(on ? "true" : "false"));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.method) + (on ? " on" : " off"));
            window.started = true;
            window.calls.clear();
            mpris(c.method);
            EXPECT_EQ(window.calls, on ? c.withKeysOn : QStringList());
        }
    }
    // Play starts a stopped playlist.
    window.started = false;
    window.calls.clear();
    mpris("Play");
    EXPECT_EQ(window.calls, QStringList{"playstart"});
}

// The daemon stops (SIGSTOP) once it has delivered a script's Segue, before it has said who
// sent it: the program's event loop goes on meanwhile, and once the daemon goes on the
// command runs and the script has its answer. A check of the caller that waited for the
// daemon held the event loop for the call's whole time-out.
TEST_F(BusFixture, ADaemonThatStopsAfterDeliveringACallHoldsNothing) {
    if (!serve()) GTEST_SKIP() << "no dbus-daemon or gdbus here";
    const QString monitorProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
    if (monitorProgram.isEmpty()) GTEST_SKIP() << "no dbus-monitor here";
    QProcess monitor;
    monitor.start(monitorProgram, {QStringLiteral("--address"), bus->address,
                                   QStringLiteral("type='method_call',member='Segue'")});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    QByteArray seen;
    const auto monitorSees = [&](const QByteArray& text) {
        // Read without the event loop: the program has not yet looked at what came.
        QElapsedTimer waited;
        waited.start();
        while (!seen.contains(text) && waited.elapsed() < 10000) {
            monitor.waitForReadyRead(100);
            seen += monitor.readAll();
        }
        return seen.contains(text);
    };
    ASSERT_TRUE(monitorSees("NameAcquired")) << "the monitor is listening";

    QProcess gdbus;
    gdbus.setProcessChannelMode(QProcess::MergedChannels);
    gdbus.start(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--address"), bus->address,
                 QStringLiteral("--dest"), QString::fromLatin1(scripting::kServiceName),
                 QStringLiteral("--object-path"), QString::fromLatin1(scripting::kObjectPath),
                 QStringLiteral("--method"), QStringLiteral("com.brunholdmedia.Kelvara.Segue")});
    ASSERT_TRUE(monitorSees("member=Segue")) << seen.toStdString();
    // The daemon sends to the program in order, and the program's connection thread answers
    // a ping by itself: once a ping sent behind the call is answered, the call has reached
    // the program, which has not yet run it.
    QProcess ping;
    ping.setProcessChannelMode(QProcess::MergedChannels);
    ping.start(QStringLiteral("gdbus"),
               {QStringLiteral("call"), QStringLiteral("--address"), bus->address,
                QStringLiteral("--dest"), QString::fromLatin1(scripting::kServiceName),
                QStringLiteral("--object-path"), QStringLiteral("/"), QStringLiteral("--method"),
                QStringLiteral("org.freedesktop.DBus.Peer.Ping")});
    ASSERT_TRUE(ping.waitForFinished(60000) && ping.exitCode() == 0)
        << ping.readAll().toStdString();
    ASSERT_TRUE(window.calls.isEmpty()) << "the call ran without the event loop";
    signalChild(bus->daemon, SIGSTOP);
    struct GoOn {
        qint64 pid;
        ~GoOn() { signalChild(pid_t(pid), SIGCONT); }
    } goOn{bus->daemon.processId()};

    // Two seconds of the event loop while the daemon stands, each pass within a second.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    runEventsUntil(
        [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
            return last > 2000;
        },
        60000);
    EXPECT_LT(longest, 1000) << "the event loop stood still waiting for the daemon";
    EXPECT_TRUE(window.calls.isEmpty()) << "the command waits for the daemon's answer";

    signalChild(bus->daemon, SIGCONT);
    runEventsUntil([&] { return gdbus.state() == QProcess::NotRunning; }, 20000);
    EXPECT_EQ(QString::fromUtf8(gdbus.readAll()).trimmed(), QStringLiteral("()"));
    EXPECT_EQ(window.calls, QStringList{"segue"});
    monitor.kill();
    monitor.waitForFinished(2000);
}

TEST_F(BusFixture, ASecondStartFindsTheNameTakenAndHandsItsFilesOver) {
    if (!serve()) GTEST_SKIP() << "no dbus-daemon or gdbus here";
    QDBusConnection second = QDBusConnection::connectToBus(bus->address, QStringLiteral("second"));
    EXPECT_FALSE(scripting::claimProgramName(second));
    QTemporaryDir folder;
    const QString preset = folder.filePath(QStringLiteral("Club.rizu"));
    QFile touch(preset);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();
    // The second start waits for the first program's answer: its call runs on a thread here.
    bool handedOver = false;
    std::thread start([&] { handedOver = scripting::handOverToRunningProgram({preset}, second); });
    runEventsUntil([&] { return !window.calls.isEmpty(); }, 10000);
    start.join();
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(window.calls, QStringList{"midiPreset(Club.rizu)"});
    QDBusConnection::disconnectFromBus(QStringLiteral("second"));
}

TEST_F(BusFixture, ACallerOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can call as another user here";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "no setpriv";
    if (!serve(true)) GTEST_SKIP() << "no dbus-daemon or gdbus here";
    const QStringList nobody = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")};
    const struct {
        const char *destination, *path, *method;
    } calls[] = {
        {scripting::kServiceName, scripting::kObjectPath, "com.brunholdmedia.Kelvara.Segue"},
        {scripting::kServiceName, scripting::kObjectPath, "com.brunholdmedia.Kelvara.Start"},
        {scripting::kMprisName, scripting::kMprisPath, "org.mpris.MediaPlayer2.Player.Next"},
        {scripting::kMprisName, scripting::kMprisPath, "org.mpris.MediaPlayer2.Quit"},
    };
    for (const auto& c : calls) {
        const QString answer = call(QString::fromLatin1(c.destination), QString::fromLatin1(c.path),
                                    QString::fromLatin1(c.method), {}, nobody);
        EXPECT_TRUE(answer.contains(QStringLiteral("AccessDenied")))
            << c.method << ": " << answer.toStdString();
    }
    ASSERT_TRUE(postedBeforeRan());  // a command, or a quit, run after the reply has run
    EXPECT_TRUE(window.calls.isEmpty());
    // Reading what is on air is open to every caller.
    const QString status =
        call(QString::fromLatin1(scripting::kMprisName), QString::fromLatin1(scripting::kMprisPath),
             QStringLiteral("org.freedesktop.DBus.Properties.Get"),
             {QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("PlaybackStatus")},
             nobody);
    EXPECT_TRUE(status.contains("'Stopped'")) << status.toStdString();
}

}  // namespace
