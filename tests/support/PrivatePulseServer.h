#pragma once
// A PulseAudio server of the test's own (a private runtime folder, null sinks, no sound
// card), for the tests of what the program asks of the sound server. whyNot() says why
// there is none (PulseAudio not installed, or it does not start here).
#include <signal.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/SignalChild.h"

class PrivatePulseServer {
  public:
    // Who may play into it: the test's own user, or every user too (a player the test runs
    // as another user), on a socket open to all that asks no cookie.
    enum class Users { Own, Everyone };
    explicit PrivatePulseServer(Users users = Users::Own) : everyone_(users == Users::Everyone) {
        for (const char* tool : {"pulseaudio", "pactl"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                why_ = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return;
            }
        const QFileDevice::Permissions own =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QFile::setPermissions(
            runtime_.path(),
            everyone_ ? own | QFileDevice::ReadOther | QFileDevice::ExeOther : own);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env_.insert(QStringLiteral("PULSE_RUNTIME_PATH"),
                    runtime_.path() + QStringLiteral("/pulse"));
        env_.remove(QStringLiteral("PULSE_SERVER"));
        server_.setProcessEnvironment(env_);
        if (everyone_) env_.insert(QStringLiteral("PULSE_SERVER"), address());
        inOwnProcessGroup(server_);
        if (!launch()) {
            why_ = QStringLiteral("PulseAudio did not start here: ") +
                   QString::fromLocal8Bit(server_.readAllStandardError());
        }
    }
    ~PrivatePulseServer() {
        server_.terminate();
        if (!server_.waitForFinished(10000)) server_.kill();
        server_.waitForFinished(5000);
    }
    // Empty when the server runs.
    QString whyNot() const { return why_; }
    // The server's process, for a test that holds it still (SIGSTOP) or lets it go on.
    qint64 processId() const { return server_.processId(); }
    // The server held still (as a busy or stalled server is) while this lives, or for at
    // most `limitMs` when a limit is given: a server that goes on by itself, so that a test
    // whose main thread waits for it ends rather than hangs.
    class HeldStill {
      public:
        explicit HeldStill(const PrivatePulseServer& server, int limitMs = 0)
            : pid_(pid_t(server.processId())) {
            signalChild(pid_, SIGSTOP);
            if (limitMs > 0)
                limit_ = std::thread([this, limitMs] {
                    std::unique_lock lock(mutex_);
                    over_.wait_for(lock, std::chrono::milliseconds(limitMs),
                                   [this] { return done_; });
                    signalChild(pid_, SIGCONT);
                });
        }
        ~HeldStill() {
            {
                std::lock_guard lock(mutex_);
                done_ = true;
            }
            over_.notify_all();
            if (limit_.joinable()) limit_.join();
            signalChild(pid_, SIGCONT);
        }
        HeldStill(const HeldStill&) = delete;
        HeldStill& operator=(const HeldStill&) = delete;

      private:
        pid_t pid_;
        std::mutex mutex_;
        std::condition_variable over_;
        bool done_ = false;
        std::thread limit_;
    };
    QString address() const { return QStringLiteral("unix:") + socket(); }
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
    // What the tool printed (empty when it failed).
    QString pactlOutput(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("pactl"), args);
        if (!p.waitForFinished(10000) || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The server killed as a crash kills it (SIGKILL) and started again as it was, on the
    // same socket; false when it does not answer again.
    bool restart() {
        server_.kill();
        server_.waitForFinished(10000);
        return launch();
    }

  private:
    bool launch() {
        server_.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=false"),
             QStringLiteral("--disallow-exit"),
             QStringLiteral("--load=module-null-sink sink_name=kelvara_outputs_a "
                            "channels=4 sink_properties=device.description=Studio"),
             QStringLiteral("--load=module-native-protocol-unix") +
                 (everyone_ ? QStringLiteral(" auth-anonymous=1 socket=") + socket() : QString())});
        if (!server_.waitForStarted(10000) || !answers()) return false;
        if (everyone_) QFile::setPermissions(socket(), QFileDevice::Permissions(0x7777));
        return true;
    }
    QString socket() const {
        return runtime_.path() +
               (everyone_ ? QStringLiteral("/native") : QStringLiteral("/pulse/native"));
    }
    // The server answers once it has started, however long a busy machine takes for that
    // (a minute at most); false at once when it ended.
    bool answers() {
        const QDeadlineTimer limit(60000);
        while (!limit.hasExpired() && server_.state() == QProcess::Running) {
            if (pactl({QStringLiteral("info")})) return true;
            QThread::msleep(100);
        }
        return false;
    }

    const bool everyone_;
    QTemporaryDir runtime_;
    QProcessEnvironment env_;
    QProcess server_;
    QString why_;
};
