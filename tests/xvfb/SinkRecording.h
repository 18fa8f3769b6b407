#pragma once
// What run_program.sh's null sink "listen" plays, recorded from its monitor with parec while a
// SinkRecording lives, and the level of one frequency between two moments of the recording.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/ToneStation.h"
#include "xvfb/XDriver.h"

namespace sinkrecording {

using tonestation::kRate;

class SinkRecording {
  public:
    explicit SinkRecording(const QString& path,
                           QProcessEnvironment env = QProcessEnvironment::systemEnvironment())
        : path_(path) {
        parec_.setProcessEnvironment(env);
        parec_.start(QStringLiteral("parec"),
                     {"-d", "listen.monitor", "--file-format=wav", "--rate=48000", "--channels=2",
                      "--latency-msec=20", path});
        parec_.waitForStarted(10000);
        clock_.start();
        xdriver::pause(500);
    }
    ~SinkRecording() {
        if (parec_.state() == QProcess::NotRunning) return;
        parec_.kill();
        parec_.waitForFinished(5000);
    }
    // Seconds since the recording started: where a moment falls in it (within the sink's
    // latency).
    double seconds() const { return clock_.nsecsElapsed() / 1e9; }
    // Mono samples of what was recorded.
    std::vector<double> stop() {
        ::kill(static_cast<pid_t>(parec_.processId()), SIGINT);
        if (!parec_.waitForFinished(10000)) parec_.kill();
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        const qsizetype data = bytes.indexOf("data");
        if (data < 0) return {};
        const auto* pcm = reinterpret_cast<const qint16*>(bytes.constData() + data + 8);
        const qsizetype frames = (bytes.size() - data - 8) / 4;
        std::vector<double> mono(static_cast<std::size_t>(frames));
        for (qsizetype i = 0; i < frames; ++i) mono[i] = (pcm[2 * i] + pcm[2 * i + 1]) / 65536.0;
        return mono;
    }

  private:
    QString path_;
    QProcess parec_;
    QElapsedTimer clock_;
};

// The level of a frequency between two moments of the recording (seconds), in dB.
inline double toneDb(const std::vector<double>& x, double from, double to, double hz) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto count = static_cast<std::size_t>(std::max(0.0, to - from) * kRate);
    return 20 * std::log10(std::max(1e-9, tonestation::toneLevel(x, first, count, hz)));
}

}  // namespace sinkrecording
