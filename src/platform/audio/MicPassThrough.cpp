#include "platform/audio/MicPassThrough.h"

#include <QProcess>

namespace {

constexpr int kToolTimeoutMs = 3000;

}  // namespace

PulseLoopback::~PulseLoopback() { stop(); }

bool PulseLoopback::pactl(const QStringList& arguments, QString& output, QString& error) {
    QProcess tool;
    tool.start(QStringLiteral("pactl"), arguments);
    if (!tool.waitForStarted(kToolTimeoutMs)) {
        error = QStringLiteral("The sound server's tool (pactl) could not be started.");
        return false;
    }
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        error = QStringLiteral("The sound server did not answer.");
        return false;
    }
    output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        error = QString::fromUtf8(tool.readAllStandardError()).trimmed();
        if (error.isEmpty()) error = QStringLiteral("The sound server refused the loopback.");
        return false;
    }
    return true;
}

bool PulseLoopback::start(const QString& source, const QString& sink, QString& error) {
    if (running()) return true;
    auto load = [&](const QString& from, const QString& to) {
        QString id;
        const QStringList arguments{QStringLiteral("load-module"),
                                    QStringLiteral("module-loopback"),
                                    QStringLiteral("source=") + from, QStringLiteral("sink=") + to,
                                    QStringLiteral("latency_msec=20")};
        if (!pactl(arguments, id, error)) return false;
        module_ = id;
        return true;
    };
    const QString anySource = QStringLiteral("@DEFAULT_SOURCE@");
    const QString anySink = QStringLiteral("@DEFAULT_SINK@");
    if (!source.isEmpty() || !sink.isEmpty()) {
        if (load(source.isEmpty() ? anySource : source, sink.isEmpty() ? anySink : sink))
            return true;
    }
    return load(anySource, anySink);
}

void PulseLoopback::stop() {
    if (!running()) return;
    QString output, error;
    pactl({QStringLiteral("unload-module"), module_}, output, error);
    module_.clear();
}
