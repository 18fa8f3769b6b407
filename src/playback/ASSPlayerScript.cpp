#include "playback/ASSPlayerScript.h"

#include <QDBusObjectPath>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <algorithm>

#include "platform/audio/SoundServerRouting.h"
#include "platform/mpris/MprisClient.h"

namespace {

constexpr int kStartTimeoutMs = 8000;
const QString kMarker = QStringLiteral("'seld':'utxt'(\"");

MprisPlayerScript::Program& configured() {
    static MprisPlayerScript::Program p;
    return p;
}

}  // namespace

PlayerScript::~PlayerScript() = default;

QString scriptPlayerName(bool mediaApplication) {
    const QString program = QFileInfo(MprisPlayerScript::program().program).fileName();
    return (mediaApplication ? QStringLiteral("media player (")
                             : QStringLiteral("document player (")) +
           program + QLatin1Char(')');
}

std::optional<double> ScriptReply::doubleValue() const {
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return d;
}

QString documentNameOf(const QString& description) {
    const QStringList pieces = description.split(kMarker);
    if (pieces.size() < 2) return {};
    const QString piece = pieces[1];
    const qsizetype end = piece.indexOf(QStringLiteral("\"), '"));
    return end < 0 ? piece : piece.left(end);
}

QString documentDescription(const QString& name) {
    return QStringLiteral("'obj '{ 'form':'name', 'want':'docu', ") + kMarker + name +
           QStringLiteral("\"), 'from':'null'() }");
}

void MprisPlayerScript::setProgramForTesting(Program program) { configured() = std::move(program); }
MprisPlayerScript::Program MprisPlayerScript::program() { return configured(); }

MprisPlayerScript::MprisPlayerScript() : program_(configured()) {}

MprisPlayerScript::~MprisPlayerScript() {
    // The players this script started end with it.
    documents_.clear();
    media_.reset();
}

bool MprisPlayerScript::compile(ScriptError& error) {
    if (const auto problem = mpris::sessionBusProblem()) {
        error.message = *problem;
        error.number = QStringLiteral("-1");
        return false;
    }
    return true;
}

bool MprisPlayerScript::applicationRunning(bool mediaApplication) {
    if (mediaApplication) return media_ && media_->running();
    forgetEndedDocuments();
    return !documents_.empty();
}

std::vector<std::int64_t> MprisPlayerScript::runningPlayers() const {
    std::vector<std::int64_t> running;
    if (media_ && media_->running()) running.push_back(media_->pid());
    for (const auto& d : documents_)
        if (d->running()) running.push_back(d->pid());
    return running;
}

void MprisPlayerScript::setOutputDevice(const QString& device, const QString& pairSink,
                                        std::function<void(bool found)> pairFound) {
    output_ = device;
    const int request = ++routes_;
    const std::vector<std::int64_t> moved = runningPlayers();
    const std::weak_ptr<int> alive = alive_;
    soundserver::route(
        {device, pairSink}, moved,
        [this, alive, request, moved, pairSink, pairFound](const soundserver::Routed& routed) {
            if (alive.expired()) return;
            if (request == routes_) {
                sink_ = routed.sink;
                // Players started while the server was asked began on the sink before.
                std::vector<std::int64_t> late;
                for (const std::int64_t pid : runningPlayers())
                    if (std::find(moved.begin(), moved.end(), pid) == moved.end())
                        late.push_back(pid);
                soundserver::moveStreams(late, sink_);
            }
            if (pairFound && !pairSink.isEmpty()) pairFound(routed.pairFound);
        });
}

int MprisPlayerScript::openDocuments() const {
    return int(std::count_if(documents_.begin(), documents_.end(),
                             [](const auto& d) { return d->running(); }));
}

void MprisPlayerScript::forgetEndedDocuments() {
    std::erase_if(documents_, [](const auto& d) { return !d->running(); });
}

namespace {

// The bus's error as the script's error: the number tells the kind, as the handlers' callers
// read it.
struct Mapped {
    QString message;
    QString number;
};
Mapped mapError(const QDBusError& e, const QString& app) {
    switch (e.type()) {
        case QDBusError::ServiceUnknown:
            return {QStringLiteral("Application isn’t running."), QStringLiteral("-600")};
        case QDBusError::AccessDenied:
            return {
                QStringLiteral("Not authorized to send commands to the ") + app + QLatin1Char('.'),
                QStringLiteral("-1743")};
        case QDBusError::NoReply:
        case QDBusError::Timeout:
        case QDBusError::TimedOut:
            return {QStringLiteral("The ") + app +
                        QStringLiteral(" got an error: the command timed out."),
                    QStringLiteral("-1712")};
        case QDBusError::Disconnected:
        case QDBusError::NoServer:
            return {QStringLiteral("Connection is invalid."), QStringLiteral("-609")};
        default:
            return {QStringLiteral("The ") + app + QStringLiteral(" got an error: ") + e.message(),
                    QStringLiteral("-10000")};
    }
}

bool stopped(const mpris::Player& p) {
    const mpris::Result s = p.playbackStatus();
    return s.ok() && s.value.toString() == QLatin1String("Stopped");
}

qlonglong micros(const QVariant& seconds) { return qlonglong(seconds.toDouble() * 1e6); }

}  // namespace

std::optional<ScriptReply> MprisPlayerScript::run(const QString& handler,
                                                  const QVariantList& params,
                                                  std::optional<ScriptError>& error) {
    error.reset();
    std::optional<Failure> failure;
    const bool media = handler.contains(QLatin1String("ITunes"));
    std::optional<QVariant> value =
        media ? runMedia(handler, params, failure) : runDocument(handler, params, failure);
    if (failure) {
        error = ScriptError{failure->message, failure->number, std::nullopt};
        return std::nullopt;
    }
    if (!value || !value->isValid()) return std::nullopt;
    ScriptReply reply;
    reply.value = *value;
    reply.description = handler == QLatin1String("openFileQT")
                            ? documentDescription(value->toString())
                            : value->toString();
    return reply;
}

std::optional<QVariant> MprisPlayerScript::runMedia(const QString& handler,
                                                    const QVariantList& params,
                                                    std::optional<Failure>& failure) {
    const QString app = scriptPlayerName(true);
    const auto fail = [&](const mpris::Result& r) {
        const Mapped m = mapError(r.error, app);
        failure = Failure{m.message, m.number};
        return std::nullopt;
    };
    if (handler == QLatin1String("openFileITunes")) {
        // Started when it is not running, then the file plays.
        if (!media_ || !media_->running()) {
            media_ = std::make_unique<mpris::LaunchedPlayer>(program_.program, program_.arguments,
                                                             sink_);
            media_->waitForBusName(kStartTimeoutMs);
        }
    }
    if (!media_ || media_->busName().isEmpty() || !media_->running())
        return fail({QVariant(), QDBusError(QDBusError::ServiceUnknown, QString())});
    const mpris::Player p(media_->busName());
    if (handler == QLatin1String("openFileITunes")) {
        const QString url = QUrl::fromLocalFile(params.value(0).toString()).toString();
        if (const mpris::Result r = p.call("OpenUri", {url}); !r.ok()) return fail(r);
        const mpris::Result v = p.property("Volume");
        if (!v.ok()) return fail(v);
        return v.value.toDouble() * 100;
    }
    if (handler == QLatin1String("getDurationITunes") ||
        handler == QLatin1String("getPositionITunes")) {
        if (stopped(p)) return QVariant();
        const mpris::Result r = handler.startsWith(QLatin1String("getDuration"))
                                    ? p.lengthSeconds()
                                    : p.positionSeconds();
        if (!r.ok()) return fail(r);
        return r.value;
    }
    if (handler == QLatin1String("setPositionITunes")) {
        if (stopped(p)) return QVariant();
        const mpris::Result id = p.trackId();
        if (!id.ok()) return fail(id);
        if (const mpris::Result r = p.call("SetPosition", {id.value, micros(params.value(0))});
            !r.ok())
            return fail(r);
        return QVariant();
    }
    mpris::Result r;
    if (handler == QLatin1String("playITunes"))
        r = p.call("Play");
    else if (handler == QLatin1String("stopITunes"))
        r = p.call("Pause");
    else if (handler == QLatin1String("setVolumeITunes"))
        r = p.setProperty("Volume", params.value(0).toDouble() / 100);
    else
        r.error = QDBusError(QDBusError::UnknownMethod, QStringLiteral("no handler ") + handler);
    if (!r.ok()) return fail(r);
    return QVariant();
}

mpris::LaunchedPlayer* MprisPlayerScript::document(const QString& name) {
    forgetEndedDocuments();
    for (const auto& d : documents_)
        if (!name.isEmpty() && d->busName() == name) return d.get();
    return nullptr;
}

std::optional<QVariant> MprisPlayerScript::runDocument(const QString& handler,
                                                       const QVariantList& params,
                                                       std::optional<Failure>& failure) {
    const QString app = scriptPlayerName(false);
    const auto fail = [&](const mpris::Result& r) {
        const Mapped m = mapError(r.error, app);
        failure = Failure{m.message, m.number};
        return std::nullopt;
    };
    if (handler == QLatin1String("quitQT")) {
        forgetEndedDocuments();  // every document player holds its one document
        return QVariant();
    }
    if (handler == QLatin1String("openFileQT")) {
        // One player per document, holding the file paused at its start.
        const QString path = params.value(0).toString();
        QStringList args = program_.arguments;
        args << QStringLiteral("--start-paused") << path;
        auto doc = std::make_unique<mpris::LaunchedPlayer>(program_.program, args, sink_);
        const QString name = doc->waitForBusName(kStartTimeoutMs);
        if (name.isEmpty()) {
            failure =
                Failure{QStringLiteral("The ") + app + QStringLiteral(" got an error: The file ") +
                            path + QStringLiteral(" couldn’t be opened."),
                        QFileInfo::exists(path) ? QStringLiteral("-10000") : QStringLiteral("-43")};
            return std::nullopt;
        }
        // As the document's own wait: until its file is loaded, at most a few seconds.
        const mpris::Player p(name);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3000) {
            const mpris::Result len = p.lengthSeconds();
            if (len.ok() && len.value.toDouble() > 0) break;
            QThread::msleep(20);
        }
        documents_.push_back(std::move(doc));
        return name;
    }
    const QString name = params.value(0).toString();
    mpris::LaunchedPlayer* doc = document(name);
    if (!doc) {
        if (documents_.empty())
            return fail({QVariant(), QDBusError(QDBusError::ServiceUnknown, QString())});
        failure = Failure{QStringLiteral("The ") + app +
                              QStringLiteral(" got an error: Can’t get document \"") + name +
                              QStringLiteral("\"."),
                          QStringLiteral("-1728")};
        return std::nullopt;
    }
    const mpris::Player p(name);
    if (handler == QLatin1String("getDurationQT") || handler == QLatin1String("getPositionQT")) {
        const mpris::Result r = handler.startsWith(QLatin1String("getDuration"))
                                    ? p.lengthSeconds()
                                    : p.positionSeconds();
        if (!r.ok()) return fail(r);
        return r.value;
    }
    if (handler == QLatin1String("setCloseQT")) {
        doc->end();
        forgetEndedDocuments();
        return QVariant();
    }
    if (handler == QLatin1String("setPositionQT")) {
        const mpris::Result id = p.trackId();
        if (!id.ok()) return fail(id);
        if (const mpris::Result r = p.call("SetPosition", {id.value, micros(params.value(1))});
            !r.ok())
            return fail(r);
        return QVariant();
    }
    if (handler == QLatin1String("setRateQT")) {
        // A rate above 0 plays at that rate, 0 pauses, as a document's rate does.
        const double rate = params.value(1).toDouble();
        if (!(rate > 0)) {
            if (const mpris::Result r = p.call("Pause"); !r.ok()) return fail(r);
            return QVariant();
        }
        p.setProperty("Rate", rate);  // a player without rates plays at its own
        if (const mpris::Result r = p.call("Play"); !r.ok()) return fail(r);
        return QVariant();
    }
    mpris::Result r;
    if (handler == QLatin1String("setVolumeQT"))
        r = p.setProperty("Volume", params.value(1).toDouble());
    else if (handler == QLatin1String("stopQT"))
        r = p.call("Pause");
    else
        r.error = QDBusError(QDBusError::UnknownMethod, QStringLiteral("no handler ") + handler);
    if (!r.ok()) return fail(r);
    return QVariant();
}
