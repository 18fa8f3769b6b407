#pragma once
// The sound server as run_program.sh started it, as a failure meets it: stopped (SIGSTOP) and
// let go on (SIGCONT) as a server that stalls, killed as a crash kills it, and started again
// as it was, on the same socket, with the same null sink as the default output.
#include <signal.h>
#include <sys/types.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/SignalChild.h"
#include "xvfb/XDriver.h"

namespace soundserver {

// The modules the sound server holds whose line of `pactl list short modules` holds `text`
// (a loopback from a source: a microphone on air); -1 when the server does not answer.
inline int modulesHolding(const QString& text) {
    QProcess list;
    list.start(QStringLiteral("pactl"), {"list", "short", "modules"});
    if (!list.waitForFinished(10000)) return -1;
    return int(QString::fromUtf8(list.readAllStandardOutput()).split(u'\n').filter(text).size());
}

class SoundServer {
  public:
    explicit SoundServer(QProcessEnvironment env) : env_(std::move(env)) {}
    ~SoundServer() {
        if (restarted_.state() == QProcess::NotRunning) return;
        restarted_.terminate();
        if (!restarted_.waitForFinished(10000)) restarted_.kill();
    }
    bool answers() {
        int code = -1;
        QProcess info;
        info.setProcessEnvironment(env_);
        info.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        if (info.waitForFinished(5000)) code = info.exitCode();
        return code == 0;
    }
    // The server's process, from the pid file it keeps in its runtime folder; 0 when none.
    pid_t pid() const {
        QFile file(env_.value(QStringLiteral("PULSE_RUNTIME_PATH")) + QStringLiteral("/pid"));
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return static_cast<pid_t>(file.readAll().trimmed().toLongLong());
    }
    // Stops the server where it stands, as a server that stalls; resume() lets it go on.
    bool stop() {
        const pid_t p = pid();
        return p > 0 && ::kill(p, SIGSTOP) == 0;
    }
    bool resume() {
        const pid_t p = pid();
        return p > 0 && ::kill(p, SIGCONT) == 0;
    }
    bool kill() {
        const pid_t p = pid();
        if (p <= 0 || ::kill(p, SIGKILL) != 0) return false;
        return xdriver::waitFor([&] { return !answers(); }, 10000, 100);
    }
    bool start() {
        restarted_.setProcessEnvironment(env_);
        restarted_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        inOwnProcessGroup(restarted_);  // stopped as the first one is
        restarted_.start(QStringLiteral("pulseaudio"),
                         {"--daemonize=no", "-n", "--exit-idle-time=-1", "--disallow-exit",
                          QStringLiteral("--load=module-null-sink ") + sink_.join(u' '),
                          "--load=module-native-protocol-unix"});
        if (!restarted_.waitForStarted(10000) ||
            !xdriver::waitFor([&] { return answers(); }, 20000, 100))
            return false;
        return pactl({"set-default-sink", "listen"});
    }
    // The null sink made again without rewinds, before anything plays into it, here and in
    // a server started again. A sink that rewinds renders again what it had rendered ahead
    // when a stream's sound comes back after an underrun (as it does in the burst a stalled
    // server renders once it goes on): its monitor, which is recorded, then holds that sound
    // twice, where a device plays it once.
    bool recordWithoutRewinds() {
        sink_ << QStringLiteral("norewinds=1");
        return pactl({"unload-module", "module-null-sink"}) &&
               pactl(QStringList{"load-module", "module-null-sink"} + sink_) &&
               pactl({"set-default-sink", "listen"});
    }
    // pactl with `args` against this server; true when it succeeded.
    bool pactl(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral("pactl"), args);
        return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }
    // The streams played into the server now.
    int streams() {
        QProcess list;
        list.setProcessEnvironment(env_);
        list.start(QStringLiteral("pactl"), {"list", "short", "sink-inputs"});
        if (!list.waitForFinished(5000)) return 0;
        return int(list.readAllStandardOutput().count('\n'));
    }

    // The names of the programs that play into the server now.
    QStringList applications() {
        QProcess list;
        list.setProcessEnvironment(env_);
        list.start(QStringLiteral("pactl"), {"list", "sink-inputs"});
        if (!list.waitForFinished(5000)) return {};
        QStringList names;
        for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n'))
            if (line.trimmed().startsWith(QLatin1String("application.name = ")))
                names << line.section(u'"', 1, 1);
        return names;
    }

    // The channels of each stream the program's engine plays into the server now (through
    // ALSA's plug-in), from "Sample Specification: float32le 2ch 48000Hz".
    std::vector<int> programStreamChannels() {
        QProcess list;
        list.setProcessEnvironment(env_);
        list.start(QStringLiteral("pactl"), {"list", "sink-inputs"});
        if (!list.waitForFinished(5000)) return {};
        std::vector<int> channels;
        for (const QString& input : QString::fromUtf8(list.readAllStandardOutput())
                                        .split(QStringLiteral("Sink Input #"))) {
            if (!input.contains(QLatin1String("ALSA plug-in"))) continue;
            const qsizetype at = input.indexOf(QLatin1String("Sample Specification: "));
            if (at >= 0) channels.push_back(input.mid(at).section(u' ', 3, 3).chopped(2).toInt());
        }
        return channels;
    }

  private:
    QProcessEnvironment env_;
    QStringList sink_{QStringLiteral("sink_name=listen"), QStringLiteral("rate=48000")};
    QProcess restarted_;
};

}  // namespace soundserver
