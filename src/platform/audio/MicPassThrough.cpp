#include "platform/audio/MicPassThrough.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>

#include "platform/audio/AudioLog.h"

namespace {

constexpr int kToolTimeoutMs = 3000;

int stepMs(const QDeadlineTimer& deadline) {
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, kToolTimeoutMs));
}

}  // namespace

// What only the worker thread touches (and the quit, once no command runs): the module the
// server loaded for us, with the arguments it was loaded with, and the devices asked for.
struct PulseLoopback::Worker {
    QString module;
    QString arguments;
    QString source, sink;
};

PulseLoopback::PulseLoopback() : worker_(std::make_shared<Worker>()) {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(5000);
}

PulseLoopback::~PulseLoopback() {
    stop({});
    // Every command is bounded by the tool's time-outs; the queued answers land on
    // `receiver_`, which outlives the wait.
    pool_.waitForDone();
}

PulseLoopback::Outcome PulseLoopback::pactl(const QStringList& arguments, QString& output,
                                            QString& error, int ms) {
    QProcess tool;
    tool.start(QStringLiteral("pactl"), arguments);
    if (!tool.waitForStarted(ms)) {
        error = QStringLiteral("The sound server's tool (pactl) could not be started.");
        return Outcome::Refused;
    }
    if (!tool.waitForFinished(ms)) {
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        error = QStringLiteral("The sound server did not answer.");
        return Outcome::NoAnswer;
    }
    output = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        error = QString::fromUtf8(tool.readAllStandardError()).trimmed();
        if (error.isEmpty()) error = QStringLiteral("The sound server refused the loopback.");
        return Outcome::Refused;
    }
    return Outcome::Done;
}

bool PulseLoopback::load(Worker& worker, const QString& source, const QString& sink,
                         QString& error) {
    worker.source = source;
    worker.sink = sink;
    if (!worker.module.isEmpty()) {
        // A loopback the server kept at a stop goes before a new one is made; while the
        // server keeps it, the microphone is live on it.
        QString ignored;
        if (unload(worker, ignored, QDeadlineTimer(2 * kToolTimeoutMs)) != Outcome::Done)
            return true;
    }
    const auto loadPair = [&](const QString& from, const QString& to) {
        const QStringList loopback{QStringLiteral("source=") + from, QStringLiteral("sink=") + to,
                                   QStringLiteral("latency_msec=20")};
        QString id;
        if (pactl(QStringList{QStringLiteral("load-module"), QStringLiteral("module-loopback")} +
                      loopback,
                  id, error, kToolTimeoutMs) != Outcome::Done)
            return false;
        worker.module = id;
        worker.arguments = loopback.join(u' ');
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

namespace {

// Whether the server's module list ("pactl list short modules": index, name and arguments,
// separated by tabs) still holds our loopback. A server started again numbers its modules
// afresh, so the index alone may name another module there.
bool stillLoaded(const QString& listed, const QString& module, const QString& arguments) {
    for (const QString& line : listed.split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() >= 3 && fields[0].trimmed() == module &&
            fields[1].trimmed() == QLatin1String("module-loopback") &&
            fields[2].trimmed() == arguments)
            return true;
    }
    return false;
}

}  // namespace

PulseLoopback::Outcome PulseLoopback::unload(Worker& worker, QString& error,
                                             const QDeadlineTimer& deadline) {
    if (worker.module.isEmpty()) return Outcome::Done;
    QString listed;
    const Outcome listing =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")}, listed,
              error, stepMs(deadline));
    if (listing != Outcome::Done) return listing;
    if (stillLoaded(listed, worker.module, worker.arguments)) {
        QString output;
        const Outcome unloaded = pactl({QStringLiteral("unload-module"), worker.module}, output,
                                       error, stepMs(deadline));
        if (unloaded != Outcome::Done) return unloaded;
    }
    worker.module.clear();
    return Outcome::Done;
}

void PulseLoopback::answerFailure(int request, const Failed& failed, const QString& error,
                                  bool liveAfter) {
    // The answer is taken on the main thread, and only while no later start or stop came.
    QMetaObject::invokeMethod(
        &receiver_,
        [this, request, failed, error, liveAfter] {
            if (request != requests_) return;
            wanted_ = liveAfter;
            if (failed) failed(error);
        },
        Qt::QueuedConnection);
}

void PulseLoopback::start(const QString& source, const QString& sink, Failed failed) {
    if (wanted_) return;
    wanted_ = true;
    startFailed_ = failed;
    const int request = ++requests_;
    pool_.start([this, worker = worker_, source, sink, failed = std::move(failed), request] {
        QString error;
        if (!load(*worker, source, sink, error)) answerFailure(request, failed, error, false);
    });
}

void PulseLoopback::stop(Failed failed) {
    if (!wanted_) return;
    wanted_ = false;
    const int request = ++requests_;
    // Queued behind the load, so the module it made is the one unloaded.
    pool_.start([this, worker = worker_, failed = std::move(failed), request] {
        QString error;
        if (unload(*worker, error, QDeadlineTimer(2 * kToolTimeoutMs)) != Outcome::Done)
            answerFailure(request, failed, error, true);
    });
}

void PulseLoopback::restore() {
    if (!wanted_) return;
    const int request = requests_;
    pool_.start([this, worker = worker_, failed = startFailed_, request] {
        QString listed, error;
        if (!worker->module.isEmpty()) {
            if (pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")},
                      listed, error, kToolTimeoutMs) != Outcome::Done ||
                stillLoaded(listed, worker->module, worker->arguments))
                return;
            worker->module.clear();
        }
        if (!load(*worker, worker->source, worker->sink, error))
            answerFailure(request, failed, error, false);
    });
}

bool PulseLoopback::settle(int ms) {
    const QDeadlineTimer deadline(ms);
    if (!pool_.waitForDone(ms)) return false;
    // No command runs now: the worker's module is read here. A server that did not answer
    // in time is asked again while the time lasts; a refusal stands.
    QString error;
    Outcome outcome = Outcome::Done;
    while (!worker_->module.isEmpty() && !deadline.hasExpired()) {
        outcome = unload(*worker_, error, deadline);
        if (outcome == Outcome::Refused) break;
    }
    if (worker_->module.isEmpty()) return true;
    qCWarning(lcAudio, "the microphone's loopback (module %s) is still loaded: %s",
              qUtf8Printable(worker_->module), qUtf8Printable(error));
    return false;
}
