/*
 * Chooses a sink for an output device and moves the streams of given processes onto it, by running
 * `pactl` and reading its JSON. route() and moveStreams() only queue work on one shared pool;
 * there the streams are listed, matched by process id and moved one by one. resolve() and
 * sinkFor() work purely on the list handed to them. A failed listing reads as an empty one, so
 * nothing is matched or moved.
 */
#include "platform/audio/SoundServerRouting.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThreadPool>

#include "platform/audio/AlsaPlaybackDevices.h"
#include "platform/system/OneAtATimePool.h"

namespace soundserver {
namespace {

constexpr int kToolTimeoutMs = 2000;

// The tool's standard output; empty when it could not run or failed.
QByteArray pactl(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("pactl"), arguments);
    if (!tool.waitForStarted(kToolTimeoutMs)) return {};
    // A tool that overruns is killed and then waited for again, so that it is reaped before `tool`
    // is destroyed. One call can thus take about three time-outs, 6 s.
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        return {};
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) return {};
    return tool.readAllStandardOutput();
}

QJsonArray listed(const QString& what) {
    return QJsonDocument::fromJson(
               pactl({QStringLiteral("--format=json"), QStringLiteral("list"), what}))
        .array();
}

QThreadPool& mover() {
    static QThreadPool* pool = platform::makeOneAtATimePool();  // the moves in the order asked
    return *pool;
}

}  // namespace

QString sinkFor(const QString& deviceName, const std::vector<Sink>& sinks) {
    const QString name = deviceName.trimmed();
    static const QStringList serverDefaults{QStringLiteral("default"), QStringLiteral("pulse"),
                                            QStringLiteral("sysdefault")};
    // Empty stands for the server's default. These names match in any case, while sink names and
    // descriptions must match exactly.
    if (name.isEmpty() || serverDefaults.contains(name, Qt::CaseInsensitive)) return {};
    for (const Sink& s : sinks)
        if (s.name == name || s.description == name) return s.name;
    int card = 0, device = 0;
    // "(hw:1,0)" gives card 1 and device 0, compared as the texts "1" and "0"; a sink without ALSA
    // properties holds empty texts and never matches.
    if (alsadevices::hardwareOf(name, card, device))
        for (const Sink& s : sinks)
            if (s.alsaCard == QString::number(card) && s.alsaDevice == QString::number(device))
                return s.name;
    return {};
}

std::vector<Sink> sinks() {
    std::vector<Sink> out;
    for (const QJsonValue& v : listed(QStringLiteral("sinks"))) {
        const QJsonObject o = v.toObject();
        const QJsonObject p = o.value(QLatin1String("properties")).toObject();
        out.push_back({o.value(QLatin1String("name")).toString(),
                       o.value(QLatin1String("description")).toString(),
                       p.value(QLatin1String("alsa.card")).toString(),
                       p.value(QLatin1String("alsa.device")).toString()});
    }
    return out;
}

Routed resolve(const Route& route, const std::vector<Sink>& sinks) {
    // Without such a sink the device's own is used, and `pairFound` stays false so that the caller
    // can tell.
    if (!route.pairDescription.isEmpty())
        for (const Sink& s : sinks)
            if (s.description == route.pairDescription) return {s.name, true};
    return {sinkFor(route.device, sinks), false};
}

namespace {

// Worker only: the processes' streams onto the sink.
void moveNow(const std::vector<std::int64_t>& processIds, const QString& sink) {
    if (processIds.empty()) return;
    const QString to = sink.isEmpty() ? QStringLiteral("@DEFAULT_SINK@") : sink;
    for (const QJsonValue& v : listed(QStringLiteral("sink-inputs"))) {
        const QJsonObject o = v.toObject();
        const QString pid = o.value(QLatin1String("properties"))
                                .toObject()
                                .value(QLatin1String("application.process.id"))
                                .toString();
        bool ok = false;
        const std::int64_t id = pid.toLongLong(&ok);
        // A stream without the process id property gives an empty text, which fails to convert;
        // without the `ok` test it would count as process 0.
        if (!ok || std::find(processIds.begin(), processIds.end(), id) == processIds.end())
            continue;
        // The result is ignored: a stream that ended since the listing fails alone, and the loop
        // goes on.
        pactl({QStringLiteral("move-sink-input"),
               QString::number(o.value(QLatin1String("index")).toInteger()), to});
    }
}

}  // namespace

void moveStreams(const std::vector<std::int64_t>& processIds, const QString& sink) {
    if (processIds.empty()) return;
    mover().start([processIds, sink] { moveNow(processIds, sink); });
}

void route(const Route& route, const std::vector<std::int64_t>& processIds,
           std::function<void(const Routed&)> done) {
    mover().start([route, processIds, done = std::move(done)] {
        // With neither device nor pair the target is the default sink, so listing the sinks is
        // skipped.
        const Routed routed = route.device.trimmed().isEmpty() && route.pairDescription.isEmpty()
                                  ? Routed{}
                                  : resolve(route, sinks());
        moveNow(processIds, routed.sink);
        // The application object lives on the main thread for the whole run.
        if (QCoreApplication* app = QCoreApplication::instance(); app && done)
            QMetaObject::invokeMethod(
                app, [done, routed] { done(routed); }, Qt::QueuedConnection);
    });
}

// Returns nothing, so a caller cannot tell finished moves from a time-out.
void settle(int ms) { mover().waitForDone(ms); }

}  // namespace soundserver
