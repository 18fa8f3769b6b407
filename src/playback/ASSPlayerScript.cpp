/*
 * Carries out named script handlers by driving external MPRIS player programs over the session
 * bus: one process for the media application and one for each open document. run() picks the side
 * from the handler's name, and the handler becomes a command of one or more steps sent to that
 * player. Queries answer from the state the player object has seen; refusals and failed commands
 * are reported later through tellLate(). Closed players wait in closing_ until their process has
 * ended. Beside this, sink_ holds the current output, where new players start and to which streams
 * begun elsewhere are moved.
 */
#include "playback/ASSPlayerScript.h"

#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

#include "platform/audio/NewStreamWatch.h"
#include "platform/audio/SoundServerRouting.h"
#include "platform/mpris/MprisClient.h"
#include "playback/MprisScriptPlayer.h"

namespace {

// Stands directly before the document's name in a description. documentDescription() writes it and
// documentNameOf() splits at it, so both must use the same text.
const QString kMarker = QStringLiteral("'seld':'utxt'(\"");

// One setting for the whole process. A script copies it when constructed, so a change reaches the
// scripts made afterwards, while scriptPlayerName() reads the current one on each call.
MprisPlayerScript::Program& configured() {
    static MprisPlayerScript::Program p;
    return p;
}

}  // namespace

PlayerScript::~PlayerScript() = default;

// Takes only the file name of the program: /usr/bin/foo gives "media player (foo)" or "document
// player (foo)".
QString scriptPlayerName(bool mediaApplication) {
    const QString program = QFileInfo(MprisPlayerScript::program().program).fileName();
    return (mediaApplication ? QStringLiteral("media player (")
                             : QStringLiteral("document player (")) +
           program + QLatin1Char(')');
}

// Gives nothing for a value that is not a number, so a caller can tell a missing answer from a
// true 0.
std::optional<double> ScriptReply::doubleValue() const {
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return d;
}

// Reverses documentDescription(): the description made for "a.mov (2)" gives back "a.mov (2)".
// Without the marker the name is empty; without the closing quote and bracket the rest of the
// piece is taken.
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

MprisPlayerScript::MprisPlayerScript()
    : program_(configured()),
      newStreams_(std::make_unique<soundserver::NewStreamWatch>([this] { followNewStream(); })) {}

// The stream watch must go first, because its callback, followNewStream(), reads media_ and
// documents_. The callbacks given to the players hold this object as well, so the players are
// destroyed here while its members still exist.
MprisPlayerScript::~MprisPlayerScript() {
    // The players this script started end with it.
    newStreams_.reset();
    documents_.clear();
    media_.reset();
    closing_.clear();
}

// Compiles nothing: it succeeds when there is a session bus to reach the players on, and otherwise
// passes on the bus's problem with the number -1.
bool MprisPlayerScript::compile(ScriptError& error) {
    if (const auto problem = mpris::sessionBusProblem()) {
        error.message = *problem;
        error.number = QStringLiteral("-1");
        return false;
    }
    return true;
}

// For documents, one whose player is still starting counts as well; refused and ended ones are
// dropped before the look.
bool MprisPlayerScript::applicationRunning(bool mediaApplication) {
    if (mediaApplication) return media_ && media_->running();
    forgetEndedDocuments();
    return !documents_.empty();
}

// Players in closing_ are left out, so no stream is moved for one that is on its way out.
std::vector<std::int64_t> MprisPlayerScript::runningPlayers() const {
    std::vector<std::int64_t> running;
    if (media_ && media_->running()) running.push_back(media_->pid());
    for (const auto& d : documents_)
        if (d->player->running()) running.push_back(d->player->pid());
    return running;
}

// Asks the sound server to move the streams of the players running now, and finishes in the
// callback. Until the answer comes sink_ keeps its old value, and a player started meanwhile
// begins there; the callback moves it afterwards.
void MprisPlayerScript::setOutputDevice(const QString& device, const QString& pairSink,
                                        std::function<void(bool found)> pairFound) {
    output_ = device;
    // Numbers the requests so that an overtaken answer is recognized: if the answer to request 1
    // comes after request 2 was made, routes_ is 2 and sink_ is left alone.
    const int request = ++routes_;
    const std::vector<std::int64_t> moved = runningPlayers();
    // The answer may come after this object is gone. The weak pointer has expired by then, and the
    // callback returns before it touches a member.
    const std::weak_ptr<int> alive = alive_;
    soundserver::route(
        {device, pairSink}, moved,
        [this, alive, request, moved, pairSink, pairFound](const soundserver::Routed& routed) {
            if (alive.expired()) return;
            if (request == routes_) {
                sink_ = routed.sink;
                // Players started while the server was asked began on the sink before.
                std::vector<std::int64_t> late;
                // Only players missing from the list sent with the request need moving here. If
                // 100 and 200 were sent and 300 has started since, late holds just 300.
                for (const std::int64_t pid : runningPlayers())
                    if (std::find(moved.begin(), moved.end(), pid) == moved.end())
                        late.push_back(pid);
                soundserver::moveStreams(late, sink_);
            }
            // Told even when a newer request has overtaken this one, but only if a pair sink was
            // asked for.
            if (pairFound && !pairSink.isEmpty()) pairFound(routed.pairFound);
        });
}

namespace {

// The bus's error as the script's error: the number tells the kind, as the handlers' callers
// read it.
struct Mapped {
    QString message;
    QString number;
};
// The name in app appears only in messages. The three bus errors for an answer that did not come
// in time share -1712, and an error without a case of its own keeps the bus's text under -10000.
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

using Command = mpris::CallLine::Command;
using Step = mpris::CallLine::Step;

// A method of the player, with what the player took once it has answered.
Step method(const char* name, const QVariantList& args = {},
            std::function<void(mpris::PlayerState&)> took = {}) {
    Step s;
    // The closure keeps the pointer and not the characters, so name must be a string literal or
    // outlive the step.
    s.message = [name, args](const QString& bus, const mpris::PlayerState&) {
        return std::optional<QDBusMessage>(mpris::playerMethod(bus, name, args));
    };
    s.took = std::move(took);
    return s;
}

// Sets a property of the player. As in method(), name is kept as a pointer.
Step property(const char* name, const QVariant& value,
              std::function<void(mpris::PlayerState&)> took) {
    Step s;
    s.message = [name, value](const QString& bus, const mpris::PlayerState&) {
        return std::optional<QDBusMessage>(mpris::setPlayerProperty(bus, name, value));
    };
    s.took = std::move(took);
    return s;
}

// A seek asks the player for its track first: the seek names the track it is for. The media
// application's stopped player has no track to seek in.
Command seek(const QString& handler, double seconds, bool evenStopped) {
    Step set;
    // MPRIS counts positions in microseconds, so 2.5 seconds becomes 2500000; a remaining fraction
    // is cut off.
    const qlonglong at = qlonglong(seconds * 1e6);
    set.message = [at, evenStopped](const QString& bus,
                                    const mpris::PlayerState& seen) -> std::optional<QDBusMessage> {
        if (seen.stopped() && !evenStopped) return std::nullopt;
        // MPRIS players ignore a SetPosition whose track is not the current one, so a seek meant
        // for one track does not land in the next. The id comes from the read step that stands
        // first in the command.
        return mpris::playerMethod(bus, "SetPosition", {seen.trackId, at});
    };
    // Notes the new position once the player has answered, so positionNow() need not wait for
    // another read.
    set.took = [seconds](mpris::PlayerState& s) { s.seenAt(seconds); };
    return {handler, QStringLiteral("seek"), {mpris::CallLine::readStep(), std::move(set)}};
}

Command playing(const QString& handler) {
    return {handler,
            QStringLiteral("transport"),
            {method("Play", {}, [](mpris::PlayerState& s) { s.seenPlaying(); })}};
}

Command pausing(const QString& handler) {
    return {handler,
            QStringLiteral("transport"),
            {method("Pause", {}, [](mpris::PlayerState& s) { s.seenPaused(); })}};
}

// A rate above 0 plays at that rate, 0 pauses, as a document's rate does; a player without
// rates plays at its own.
Command rated(const QString& handler, double rate) {
    // Written as a negation so that a rate that is not a number pauses too, along with 0 and
    // negative rates.
    if (!(rate > 0)) return pausing(handler);
    Command c = playing(handler);
    Step set = property("Rate", rate, [rate](mpris::PlayerState& s) { s.rate = rate; });
    // Lets Play go ahead when the player does not accept the rate.
    set.mayFail = true;
    // The rate goes in front of Play: for 1.5 the steps are Rate 1.5, then Play.
    c.steps.insert(c.steps.begin(), std::move(set));
    return c;
}

// Takes v on the scale of MPRIS, where 1.0 is full volume; a caller that holds a percentage
// divides it first.
Command volume(const QString& handler, double v) {
    return {handler,
            QStringLiteral("volume"),
            {property("Volume", v, [v](mpris::PlayerState& s) { s.volume = v; })}};
}

// The media application plays the file, then is read for its new track.
Command openUri(const QString& handler, const QString& path) {
    return {
        handler,
        QString(),
        {method("OpenUri", {QUrl::fromLocalFile(path).toString()}), mpris::CallLine::readStep()}};
}

}  // namespace

// Counts without dropping anything, so ended and refused documents are skipped here. One that is
// still starting counts as long as its process runs.
int MprisPlayerScript::openDocuments() const {
    return int(std::count_if(documents_.begin(), documents_.end(), [](const auto& d) {
        return d->player->running() && !d->player->refused();
    }));
}

// Stays false while the file is loading, after the player has ended, and for a name that no
// document has.
bool MprisPlayerScript::documentReady(const QString& name) const {
    return std::any_of(documents_.begin(), documents_.end(), [&](const auto& d) {
        return d->name == name && d->player->ready() && d->player->running();
    });
}

// A document whose player refused its file has been told as such; one whose player ended
// after it was ready was closed under the program. A player that is still starting stays:
// if it has ended, its refusal comes with the next look at the bus.
void MprisPlayerScript::forgetEndedDocuments() {
    // The predicate moves the player out of a document that it then has erased, so d->player must
    // not be used after the move. A refused player whose process still runs goes to closing_; one
    // that has ended is destroyed with its document.
    std::erase_if(documents_, [this](auto& d) {
        if (!d->player->refused() && !(d->player->ready() && !d->player->running())) return false;
        if (d->player->running()) closing_.push_back(std::move(d->player));  // still ending
        return true;
    });
    // Also frees the players that close() put here, once their processes have ended.
    std::erase_if(closing_, [](const auto& p) { return !p->running(); });
}

void MprisPlayerScript::followNewStream() {
    // A program keeps the PULSE_SINK it was started with: its streams were moved when the
    // output moved, but a stream it opens afterwards (the next track, a document's first
    // play) would begin on the sink before, and play there to its end.
    std::vector<std::int64_t> elsewhere;
    // A player started on the present sink needs no move. One started on A after the output went
    // to B is listed each time, since startedOn() still names A.
    const auto add = [&](const MprisScriptPlayer* p) {
        if (p && p->running() && p->startedOn() != sink_) elsewhere.push_back(p->pid());
    };
    add(media_.get());
    for (const auto& d : documents_) add(d->player.get());
    if (!elsewhere.empty()) soundserver::moveStreams(elsewhere, sink_);
    // The media application's next track is a new stream, which begins at the server's
    // level for it (full) rather than at the volume it was given while the track before
    // played: given again, it reaches the stream now open.
    if (media_ && media_->running() && mediaVolume_)
        media_->send(volume(QStringLiteral("setVolumeITunes"), *mediaVolume_));
}

// Ends the player without waiting for it: the object is kept in closing_ until
// forgetEndedDocuments() finds its process gone. An empty pointer is accepted, as when the media
// application starts for the first time.
void MprisPlayerScript::close(std::unique_ptr<MprisScriptPlayer> player) {
    if (!player) return;
    player->end();
    closing_.push_back(std::move(player));
}

// Builds a player for either side. Its two callbacks turn what goes wrong after the handler has
// returned into late errors, carrying the document's name, which is empty for the media
// application.
std::unique_ptr<MprisScriptPlayer> MprisPlayerScript::startPlayer(const QStringList& arguments,
                                                                  bool isDocument,
                                                                  const QString& name,
                                                                  const QString& path) {
    const bool media = !isDocument;
    const QString handler = media ? QStringLiteral("openFileITunes") : QStringLiteral("openFileQT");
    MprisScriptPlayer::Events events;
    events.refused = [this, handler, name, path, media] {
        // The media application's file is the one it was asked for last.
        const QString file = media ? mediaFile_ : path;
        // Looked up at the moment of the refusal: a file that is no longer there gives -43, one
        // that exists but would not play gives -10000.
        const QString number =
            QFileInfo::exists(file) ? QStringLiteral("-10000") : QStringLiteral("-43");
        tellLate({handler, name,
                  ScriptError{QStringLiteral("The ") + scriptPlayerName(media) +
                                  QStringLiteral(" got an error: The file ") + file +
                                  QStringLiteral(" couldn’t be opened."),
                              number, std::nullopt},
                  true});
    };
    // Here kept takes the place of the handler's name, so the late error belongs to the command
    // that failed and not to the opening of the file.
    events.failed = [this, name, media](const QString& kept, const QDBusError& error) {
        const Mapped m = mapError(error, scriptPlayerName(media));
        tellLate({kept, name, ScriptError{m.message, m.number, std::nullopt}, false});
    };
    // Only a document's player is started with a file, so only it gets a limit for loading.
    MprisScriptPlayer::Limits limits{program_.startLimitMs, isDocument ? program_.loadLimitMs : 0};
    newStreams_->start();  // again after the sound server went, which ended it
    return std::make_unique<MprisScriptPlayer>(program_.program, arguments, sink_, limits,
                                               std::move(events));
}

std::unique_ptr<MprisScriptPlayer> MprisPlayerScript::startDocument(const QString& name,
                                                                    const QString& path) {
    return startPlayer(program_.arguments + QStringList{QStringLiteral("--start-paused"), path},
                       true, name, path);
}

void MprisPlayerScript::startMediaApplication() {
    // The previous player, if there is one, goes to closing_ first, because media_ holds one
    // player at a time.
    close(std::move(media_));
    media_ = startPlayer(program_.arguments, false, QString(), QString());
}

// Replaces the running players with new ones, which start on the present sink_. Documents keep
// their names, so callers can go on using the names they hold.
void MprisPlayerScript::reopenOutputs() {
    forgetEndedDocuments();
    for (const auto& d : documents_) {
        // A player that ended while it was starting is left as it is, so that its refusal can
        // still be reported.
        if (!d->player->running()) continue;
        close(std::move(d->player));
        // Only the player is exchanged; the Document stays in the list, where document() finds it
        // under the same name.
        d->player = startDocument(d->name, d->path);
    }
    // Without a file asked for earlier there is nothing to play again, and the media application
    // is left running.
    if (!media_ || !media_->running() || mediaFile_.isEmpty()) return;
    startMediaApplication();
    media_->send(openUri(QStringLiteral("openFileITunes"), mediaFile_));
}

// An empty result has two meanings, told apart by error: set, the handler failed; not set, it ran
// and had no value to give.
std::optional<ScriptReply> MprisPlayerScript::run(const QString& handler,
                                                  const QVariantList& params,
                                                  std::optional<ScriptError>& error) {
    error.reset();
    std::optional<Failure> failure;
    // The name alone decides: playITunes goes to the media application and setRateQT to a
    // document. An unknown name without "ITunes" ends up in runDocument(), which rejects it.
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
    // An opened document is described in the form that documentNameOf() can read back; other
    // values are described by their plain text.
    reply.description = handler == QLatin1String("openFileQT")
                            ? documentDescription(value->toString())
                            : value->toString();
    return reply;
}

// Only openFileITunes starts the media application. The other handlers report -600 when it is not
// running, so asking for a position does not launch a player.
std::optional<QVariant> MprisPlayerScript::runMedia(const QString& handler,
                                                    const QVariantList& params,
                                                    std::optional<Failure>& failure) {
    const QString app = scriptPlayerName(true);
    const auto fail = [&](const mpris::Result& r) {
        const Mapped m = mapError(r.error, app);
        failure = Failure{m.message, m.number};
        return std::nullopt;
    };
    const bool open = handler == QLatin1String("openFileITunes");
    if (open) {
        // Started when it is not running, then the file plays.
        mediaFile_ = params.value(0).toString();
        forgetEndedDocuments();
        // A player that refused its file is replaced even if its process still runs.
        if (!media_ || media_->refused() || !media_->running()) startMediaApplication();
    }
    if (!media_ || media_->refused() || !media_->running())
        return fail({QVariant(), QDBusError(QDBusError::ServiceUnknown, QString())});
    MprisScriptPlayer& m = *media_;
    if (open) {
        m.send(openUri(handler, params.value(0).toString()));
        // Its volume as it was last read; not known yet while it starts.
        if (!m.ready() || !m.seen().volume) return QVariant();
        // MPRIS gives the volume as a fraction and this side speaks in percent: 0.5 is returned as
        // 50.
        return *m.seen().volume * 100;
    }
    if (handler == QLatin1String("getDurationITunes") ||
        handler == QLatin1String("getPositionITunes")) {
        if (!m.ready()) return QVariant();  // as a player that plays nothing yet
        m.read(handler);
        const mpris::PlayerState& seen = m.seen();
        // A stopped player has neither a position nor a length to give, so both queries end
        // without a value and without an error.
        if (seen.stopped()) return QVariant();
        if (handler.startsWith(QLatin1String("getPosition"))) return seen.positionNow();
        return seen.length ? QVariant(*seen.length) : QVariant();
    }
    if (handler == QLatin1String("setPositionITunes")) {
        m.send(seek(handler, params.value(0).toDouble(), false));
    } else if (handler == QLatin1String("playITunes")) {
        m.send(playing(handler));
    } else if (handler == QLatin1String("stopITunes")) {
        m.send(pausing(handler));
    } else if (handler == QLatin1String("setVolumeITunes")) {
        // A percentage from the caller: 75 is kept as 0.75. It is remembered because
        // followNewStream() gives it again when a new stream opens.
        mediaVolume_ = params.value(0).toDouble() / 100;
        m.send(volume(handler, *mediaVolume_));
    } else {
        return fail({QVariant(), QDBusError(QDBusError::UnknownMethod,
                                            QStringLiteral("no handler ") + handler)});
    }
    return QVariant();
}

// Ended documents are dropped before the search, so they are not found. The pointer belongs to
// documents_ and holds only until that document is erased. An empty name finds nothing.
MprisPlayerScript::Document* MprisPlayerScript::document(const QString& name) {
    forgetEndedDocuments();
    for (const auto& d : documents_)
        if (!name.isEmpty() && d->name == name) return d.get();
    return nullptr;
}

// Apart from openFileQT and quitQT, each handler works on an open document found by its name.
// Commands are sent and return no value; a failure that shows up later goes through the callbacks
// set in startPlayer().
std::optional<QVariant> MprisPlayerScript::runDocument(const QString& handler,
                                                       const QVariantList& params,
                                                       std::optional<Failure>& failure) {
    const QString app = scriptPlayerName(false);
    const auto fail = [&](const mpris::Result& r) {
        const Mapped m = mapError(r.error, app);
        failure = Failure{m.message, m.number};
        return std::nullopt;
    };
    // Drops the documents that have ended or were refused; the others stay open.
    if (handler == QLatin1String("quitQT")) {
        forgetEndedDocuments();  // every document player holds its one document
        return QVariant();
    }
    if (handler == QLatin1String("openFileQT")) {
        // One player per document, holding the file paused at its start. It loads in the
        // background; the document has its name at once.
        forgetEndedDocuments();
        const QString path = params.value(0).toString();
        auto doc = std::make_unique<Document>();
        // The counter runs across all documents, so opening the same file twice gives two names:
        // "a.mov (3)" and then "a.mov (4)".
        doc->name = QFileInfo(path).fileName() + QStringLiteral(" (") + QString::number(++opened_) +
                    QLatin1Char(')');
        doc->path = path;
        doc->player = startDocument(doc->name, path);
        // Copied before the document is moved into the list, after which doc is empty.
        const QString name = doc->name;
        documents_.push_back(std::move(doc));
        return name;
    }
    // The document's name comes first and a number, where the handler takes one, second. A missing
    // number reads as 0, so setRateQT without one pauses.
    const QString name = params.value(0).toString();
    Document* doc = document(name);
    if (!doc) {
        // With no document left the player counts as not running, which is -600; with others open,
        // only this name is unknown, which is -1728.
        if (documents_.empty())
            return fail({QVariant(), QDBusError(QDBusError::ServiceUnknown, QString())});
        failure = Failure{QStringLiteral("The ") + app +
                              QStringLiteral(" got an error: Can’t get document \"") + name +
                              QStringLiteral("\"."),
                          QStringLiteral("-1728")};
        return std::nullopt;
    }
    MprisScriptPlayer& player = *doc->player;
    if (handler == QLatin1String("getDurationQT") || handler == QLatin1String("getPositionQT")) {
        const bool duration = handler.startsWith(QLatin1String("getDuration"));
        // Still loading: no length yet, and the place it is to start from.
        if (!player.ready()) return duration ? QVariant() : QVariant(doc->startsAt);
        player.read(handler);
        const mpris::PlayerState& seen = player.seen();
        if (!duration) return seen.positionNow();
        return seen.length ? QVariant(*seen.length) : QVariant();
    }
    if (handler == QLatin1String("setCloseQT")) {
        // The player is taken out first, because erasing the entry destroys the Document that doc
        // points to. After that only closed still holds the player, and close() takes it over.
        std::unique_ptr<MprisScriptPlayer> closed = std::move(doc->player);
        std::erase_if(documents_, [doc](const auto& d) { return d.get() == doc; });
        close(std::move(closed));
        return QVariant();
    }
    if (handler == QLatin1String("setPositionQT")) {
        // Kept so that getPositionQT can answer with it while the player is still loading. The
        // seek is sent even to a stopped player, unlike the media application's.
        doc->startsAt = params.value(1).toDouble();
        player.send(seek(handler, doc->startsAt, true));
    } else if (handler == QLatin1String("setRateQT")) {
        player.send(rated(handler, params.value(1).toDouble()));
    } else if (handler == QLatin1String("setVolumeQT")) {
        // Already a fraction on this side, so it is not divided by 100 as in setVolumeITunes.
        player.send(volume(handler, params.value(1).toDouble()));
    } else if (handler == QLatin1String("stopQT")) {
        player.send(pausing(handler));
    } else {
        return fail({QVariant(), QDBusError(QDBusError::UnknownMethod,
                                            QStringLiteral("no handler ") + handler)});
    }
    return QVariant();
}
