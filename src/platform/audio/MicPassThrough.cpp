#include "platform/audio/MicPassThrough.h"

#include <QProcess>

namespace {

constexpr int kToolTimeoutMs = 3000;

}  // namespace

// What only the worker thread touches: the module the server loaded for us.
struct PulseLoopback::Worker {
    QString module;
};

PulseLoopback::PulseLoopback() : worker_(std::make_shared<Worker>()) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(5000);
}

PulseLoopback::~PulseLoopback() {
    stop();
    // Every command is bounded by the tool's time-outs; the queued answers land on
    // `receiver_`, which outlives the wait.
    pool_.waitForDone();
}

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

bool PulseLoopback::load(Worker& worker, const QString& source, const QString& sink,
                         QString& error) {
    if (!worker.module.isEmpty()) return true;
    const auto loadPair = [&](const QString& from, const QString& to) {
        QString id;
        const QStringList arguments{QStringLiteral("load-module"),
                                    QStringLiteral("module-loopback"),
                                    QStringLiteral("source=") + from, QStringLiteral("sink=") + to,
                                    QStringLiteral("latency_msec=20")};
        if (!pactl(arguments, id, error)) return false;
        worker.module = id;
        return true;
    };
    const QString anySource = QStringLiteral("@DEFAULT_SOURCE@");
    const QString anySink = QStringLiteral("@DEFAULT_SINK@");
    // Devices the server no longer knows fall back to its defaults.
    if (!source.isEmpty() || !sink.isEmpty()) {
        if (loadPair(source.isEmpty() ? anySource : source, sink.isEmpty() ? anySink : sink))
            return true;
    }
    return loadPair(anySource, anySink);
}

void PulseLoopback::start(const QString& source, const QString& sink, Failed failed) {
    if (wanted_) return;
    wanted_ = true;
    const int start = ++starts_;
    pool_.start([this, worker = worker_, source, sink, failed = std::move(failed), start] {
        QString error;
        if (load(*worker, source, sink, error)) return;
        // The answer is taken on the main thread, and only for the start still wanted.
        QMetaObject::invokeMethod(
            &receiver_,
            [this, failed, error, start] {
                if (start != starts_ || !wanted_) return;
                wanted_ = false;
                if (failed) failed(error);
            },
            Qt::QueuedConnection);
    });
}

void PulseLoopback::stop() {
    if (!wanted_) return;
    wanted_ = false;
    // Queued behind the load, so the module it made is the one unloaded.
    pool_.start([worker = worker_] {
        if (worker->module.isEmpty()) return;
        QString output, error;
        pactl({QStringLiteral("unload-module"), worker->module}, output, error);
        worker->module.clear();
    });
}

void PulseLoopback::settle(int ms) { pool_.waitForDone(ms); }
