// The sound server's device list and events against a real PulseAudio of the test's own
// (a private runtime folder, null sinks, no sound card). Skipped when PulseAudio is not
// installed or does not start here.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/audio/PulseDeviceEvents.h"
#include "support/WaitUntil.h"

namespace {

class PrivatePulseServer {
  public:
    PrivatePulseServer() {
        for (const char* tool : {"pulseaudio", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                why_ = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return;
            }
        QFile::setPermissions(runtime_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env_.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                    runtime_.path() + QStringLiteral("/pulse"));
        env_.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(env_);
        server_.start(QStringLiteral("pulseaudio"),
                      {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
                       QStringLiteral("--disallow-exit"),
                       QStringLiteral("--load=module-null-sink sink_name=kelvara_outputs_a "
                                      "channels=4 sink_properties=device.description=Studio"),
                       QStringLiteral("--load=module-native-protocol-unix")});
        if (!server_.waitForStarted(10000) || !pactl({QStringLiteral("info")}, 50))
            why_ = QStringLiteral("PulseAudio did not start here: ") +
                   QString::fromLocal8Bit(server_.readAllStandardError());
    }
    ~PrivatePulseServer() {
        server_.terminate();
        if (!server_.waitForFinished(10000)) server_.kill();
        server_.waitForFinished(5000);
    }
    // Empty when the server runs.
    QString whyNot() const { return why_; }
    QString address() const {
        return QStringLiteral("unix:") + runtime_.path() + QStringLiteral("/pulse/native");
    }
    bool pactl(const QStringList& args, int attempts = 1) {
        for (int i = 0; i < attempts; ++i) {
            QProcess p;
            p.setProcessEnvironment(env_);
            p.start(QStringLiteral("pactl"), args);
            if (p.waitForFinished(10000) && p.exitCode() == 0) return true;
            QThread::msleep(100);
        }
        return false;
    }

  private:
    QTemporaryDir runtime_;
    QProcessEnvironment env_;
    QProcess server_;
    QString why_;
};

TEST(PulseDeviceEvents, ListsTheServersSinksAndTellsWhenOneIsAdded) {
    PrivatePulseServer server;
    if (!server.whyNot().isEmpty()) GTEST_SKIP() << server.whyNot().toStdString();

    PulseDeviceEvents events(server.address(), 50);
    ASSERT_TRUE(events.waitConnected(20000));
    const auto sinks = events.sinks();
    const auto studio = std::find_if(sinks.begin(), sinks.end(), [](const auto& s) {
        return s.name == QLatin1String("kelvara_outputs_a");
    });
    ASSERT_NE(studio, sinks.end());
    EXPECT_EQ(studio->description, QStringLiteral("Studio"));
    EXPECT_EQ(studio->channels, 4);
    EXPECT_EQ(events.defaultSink(), QStringLiteral("kelvara_outputs_a"));

    QSignalSpy changed(&events, &PulseDeviceEvents::changed);
    ASSERT_TRUE(server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              QStringLiteral("sink_name=kelvara_outputs_b")}));
    ASSERT_TRUE(waitUntil([&] { return changed.count() > 0; }, 20000));
    EXPECT_EQ(events.sinks().size(), sinks.size() + 1);
}

TEST(PulseDeviceEvents, WithoutAServerNothingIsListed) {
    QTemporaryDir nowhere;
    PulseDeviceEvents events(QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("none")));
    EXPECT_FALSE(events.waitConnected(5000));
    EXPECT_TRUE(events.sinks().empty());
    EXPECT_TRUE(events.defaultSink().isEmpty());
}

}  // namespace
