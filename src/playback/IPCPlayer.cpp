#include "playback/IPCPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QtDebug>
#include <algorithm>
#include <stdexcept>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/UiServices.h"
#include "core/encodedecode_time.h"
#include "platform/Seam.h"
#include "platform/TickClock.h"
#include "playback/AUPlayerHost.h"
#include "playback/CommandQueueCodec.h"
#include "playback/IPCListener.h"
#include "playback/IPCPlayerVideoHost.h"
#include "playback/OutputRole.h"
#include "playback/ProductSite.h"

namespace {

constexpr int kMaxUnsentLines = 4096;
constexpr int kMaxBackoffTicks = 32;  // keep-alive ticks between helper starts, at most
// A helper that has not paired for this long (ticks of the tick clock, 10 s), connected or
// not, is ended.
// It is a time rather than a count of keep-alive ticks: a helper slow to start on a busy
// machine gets the same time whatever the keep-alive's pace.
constexpr std::int64_t kUnpairedTicksBeforeRestart = 10 * 60;

QString videoTitle() { return TR::TRVideo(); }

QString randomToken() {
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

// Hands the token to a child through a pipe it inherits: written and closed here before the
// child starts, so the child reads it and sees the end. Only the read end reaches the child.
class TokenPipe {
  public:
    explicit TokenPipe(const QString& token) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        const QByteArray bytes = token.toLatin1();
        const bool written = ::write(fds[1], bytes.constData(), bytes.size()) == bytes.size();
        ::close(fds[1]);
        if (written)
            readEnd_ = fds[0];
        else
            ::close(fds[0]);
    }
    ~TokenPipe() {
        if (readEnd_ >= 0) ::close(readEnd_);
    }
    TokenPipe(const TokenPipe&) = delete;
    TokenPipe& operator=(const TokenPipe&) = delete;
    bool ok() const { return readEnd_ >= 0; }
    int readEnd() const { return readEnd_; }

  private:
    int readEnd_ = -1;
};

// Compares without an early exit, so the time taken does not tell how much matched.
bool sameSecret(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    if (x.size() != y.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < x.size(); ++i) diff |= static_cast<unsigned char>(x[i] ^ y[i]);
    return diff == 0;
}

}  // namespace

IPCPlayer::IPCPlayer(int slot, bool enabled, QObject* parent)
    : QObject(parent), slot_(slot), enabled_(enabled), helperProgram_(defaultHelperProgram()) {
    commandTimer.setSingleShot(true);
    commandTimer.setInterval(1);
    OKTimer.setSingleShot(false);
}

IPCPlayer::~IPCPlayer() { close(); }

QString IPCPlayer::defaultHelperProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kelvara-av-helper");
}

QString IPCPlayer::socketFolder() { return IPCListener::socketFolder(); }

void IPCPlayer::open() {
    catchAll("IPCPlayer.Open", [&] {
        if (!enabled_ || listener_) return;
        myID_ = QString::number(slot_);
        trackTitle = videoTitle();
        token_ = randomToken();
        std::shared_ptr<IPCListener> listener = IPCListener::shared();
        if (listener->path().isEmpty()) {
            log(QStringLiteral("No private runtime folder for the helper socket"));
            throw std::runtime_error("XDG_RUNTIME_DIR is not set or not private");
        }
        listener_ = std::move(listener);
        socketPath_ = listener_->path();
        listenerMember_ =
            listener_->join([this](QLocalSocket* s, qint64 pid) { return takeConnection(s, pid); });
        OKTimer.setInterval(okIntervalMs_);
        connect(&OKTimer, &QTimer::timeout, this,
                [this] { catchAll("IPCPlayer.OKTimerAction", [&] { OKTimerAction(); }); });
        connect(&commandTimer, &QTimer::timeout, this,
                [this] { catchAll("IPCPlayer.doCommands", [&] { doCommands(); }); });
        OKTimer.start();
    });
}

void IPCPlayer::close() {
    OKTimer.disconnect(this);
    OKTimer.stop();
    commandTimer.disconnect(this);
    commandTimer.stop();
    if (!listener_) return;
    if (socket_ && foundHelper_) {
        socket_->write(ipc::buildLine(ipc::cmd::quit()));
        socket_->flush();
    }
    dropConnection();
    listening_ = false;
    listener_->leave(listenerMember_);
    listener_.reset();  // the last control to close removes the socket file
    endHelper();
}

void IPCPlayer::endHelper() {
    if (!helper_) return;
    // Only the child this control started: give it a moment to leave on "quit", then end it.
    if (helper_->state() != QProcess::NotRunning && !helper_->waitForFinished(500)) {
        helper_->terminate();
        if (!helper_->waitForFinished(500)) {
            helper_->kill();
            helper_->waitForFinished(500);
        }
    }
    delete helper_;
    helper_ = nullptr;
}

bool IPCPlayer::isConnected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

void IPCPlayer::log(const QString& text) {
    log_ << text;
    if (log_.size() > 1000) log_.removeFirst();
    qDebug().noquote() << "IPCPlayer" << myID_ << text;
}

// ---- Connection ---------------------------------------------------------------------------

void IPCPlayer::OKTimerAction() {
    if (loading && platform::ticks() - loadingSince_ > loadTimeoutTicks_) {
        // The helper never finished the load: hand the file over if we can, else fail it.
        log(QStringLiteral("Load timed out"));
        const bool canHandOver =
            moviePlayer_ ? true : Seam<AUPlayerHost>::get().moviePlayer(slot_) != nullptr;
        if (canHandOver && needsQuickTimeFile.exists()) {
            needsQuickTime = true;
            commandTimer.start();
        } else {
            commandQueue.clear();
            duration = 0;
            openFile_ = QFileInfo();
            encodedecode::ReportError(
                QStringLiteral("IPCPlayer.OpenFile: the helper did not load ") +
                    needsQuickTimeFile.fileName(),
                nullptr, true);
        }
        loading = false;
        playing = false;
    }
    if (foundHelper_ && isConnected()) {
        if (!lastOK) {
            lastOK = true;
            log(QStringLiteral("OK!"));
        }
        send(ipc::cmd::ok(trackTitle));
        connentTries = 0;
        unpairedSince_ = -1;
    } else if (isConnected()) {
        // Connected but no hello: given the same time to pair as a helper that never connects.
        endHelperUnpairedTooLong();
    } else {
        log(QStringLiteral("Fishing"));
        OpenIPC();
        if (++connentTries > 2) LaunchNewHelper();
    }
}

bool IPCPlayer::OpenIPC() {
    if (!listener_) return false;
    log(QStringLiteral("OpenIPC"));
    dropConnection();
    listening_ = listener_->listen();
    if (!listening_) return false;
    log(QStringLiteral("Listen Socket: ") + socketPath_.right(1));
    return true;
}

void IPCPlayer::LaunchNewHelper() {
    if (helper_ && helper_->state() != QProcess::NotRunning) {
        // One helper at a time.
        endHelperUnpairedTooLong();
        return;
    }
    unpairedSince_ = -1;
    if (launchWait_ > 0) {
        --launchWait_;
        return;
    }
    log(QStringLiteral("Launch New Helper"));
    const QFileInfo program(helperProgram_);
    if (!program.isFile() || !program.isExecutable()) {
        if (!missingReported_) {
            missingReported_ = true;
            // The message names the maker's site; the log says where the helper was looked for.
            const QString msg = TR::TRKelvaraMustQuitBecauseItsAudioVideoHelperCouldNotBeFound() +
                                productsite::address();
            log(msg + QStringLiteral(" (") + helperProgram_ + QLatin1Char(')'));
            if (onMissing_)
                onMissing_(msg);
            else
                encodedecode::ReportError(QStringLiteral("IPCPlayer.LaunchNewHelper: ") + msg,
                                          nullptr, true);
        }
        return;
    }
    if (!helper_) {
        helper_ = new QProcess(this);
        helper_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper_->setStandardOutputFile(QProcess::nullDevice());
    }
    // The token goes through an inherited pipe: neither the command line nor the environment
    // (both readable in /proc for the child's whole life) ever holds it.
    const TokenPipe tokenPipe(token_);
    if (!tokenPipe.ok()) {
        log(QStringLiteral("No pipe for the helper's token"));
        return;
    }
    const int tokenFd = tokenPipe.readEnd();
    helper_->setChildProcessModifier([tokenFd] { ::fcntl(tokenFd, F_SETFD, 0); });
    helper_->setProgram(program.absoluteFilePath());
    helper_->setArguments({QStringLiteral("--socket"), socketPath_, QStringLiteral("--id"), myID_,
                           QStringLiteral("--token-fd"), QString::number(tokenFd)});
    helper_->start();
    ++launches_;
    launchBackoff_ = std::min(kMaxBackoffTicks, std::max(1, launchBackoff_ * 2));
    launchWait_ = launchBackoff_;
}

// A helper that never pairs, connected or not, would hold the slot for good: after a while
// its connection is dropped and the child is ended (it is ours), and a later tick starts a
// fresh one.
void IPCPlayer::endHelperUnpairedTooLong() {
    const std::int64_t now = platform::ticks();
    if (unpairedSince_ < 0) {
        unpairedSince_ = now;
        return;
    }
    if (now - unpairedSince_ <= kUnpairedTicksBeforeRestart) return;
    log(QStringLiteral("Helper did not pair: ending it"));
    unpairedSince_ = -1;
    dropConnection();
    if (helper_ && helper_->state() != QProcess::NotRunning) helper_->kill();
}

bool IPCPlayer::peerIsOurHelper(qint64 pid) const {
    const qint64 want = expectedPid_ ? expectedPid_ : (helper_ ? helper_->processId() : 0);
    return want != 0 && pid == want;
}

bool IPCPlayer::takeConnection(QLocalSocket* s, qint64 pid) {
    if (!listening_ || isConnected() || !peerIsOurHelper(pid)) return false;
    if (socket_) socket_->deleteLater();
    s->setParent(this);
    socket_ = s;
    reader_.clear();
    connect(s, &QLocalSocket::readyRead, this,
            [this] { catchAll("IPCPlayerSocket.DataAvailable", [&] { onReadyRead(); }); });
    connect(s, &QLocalSocket::disconnected, this,
            [this] { catchAll("IPCPlayerSocket.Error", [&] { onDisconnected(); }); });
    log(QStringLiteral("connected"));
    s->write(ipc::buildLine(ipc::cmd::hello(myID_)));
    s->flush();
    if (s->bytesAvailable() > 0) onReadyRead();
    return true;
}

void IPCPlayer::dropConnection() {
    if (!socket_) return;
    QLocalSocket* s = socket_;
    socket_ = nullptr;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    reader_.clear();
    foundHelper_ = false;
    outputLost_ = false;
}

void IPCPlayer::onDisconnected() {
    log(QStringLiteral("Error: ") + QString::number(socket_ ? int(socket_->error()) : -1));
    dropConnection();
    // The output the helper confirmed is gone with it: the next helper is routed again. A file
    // it held is opened again by the next one; otherwise whatever it played has stopped.
    VUleft = VUright = 0;
    outputSet = false;
    if (keepForResume()) return;
    playing = false;
    if (loading) loadingSince_ = std::min(loadingSince_, platform::ticks() - loadTimeoutTicks_);
}

// ---- A helper that ended by itself --------------------------------------------------------

bool IPCPlayer::keepForResume() {
    // A file handed to the movie player, or none: the helper held nothing.
    if (openFile_.filePath().isEmpty() || needsQuickTime) return false;
    const QString name = openFile_.fileName();
    if (++endsOnThisOpen_ > 1) {
        // It ends on this file: given up, as an open that failed.
        resume_.reset();
        resuming_ = false;
        commandQueue.clear();
        loading = false;
        duration = -1;
        if (playing)
            tellOperator(
                QStringLiteral("The AV helper ended again while it played \u201C%1\u201D, so "
                               "the track is given up; if that happens with it again, "
                               "check the file.")
                    .arg(name));
        return false;
    }
    resume_ = Resume{};
    resume_->wasLoading = loading;
    resuming_ = false;
    // The next keep-alive tick starts the new helper rather than the third.
    connentTries = std::max<std::int64_t>(connentTries, 2);
    launchBackoff_ = launchWait_ = 0;
    // A file that only waited (cued, or paused) is opened again unseen.
    if (playing)
        tellOperator(QStringLiteral("The AV helper that played \u201C%1\u201D ended unexpectedly: "
                                    "a new one is started, and the track goes on from %2, where "
                                    "it stood.")
                         .arg(name, encodedecode::convertTimeSecondsToDisplay(position, true)));
    return true;
}

void IPCPlayer::tellOperator(const QString& line) {
    log(line);
    Seam<encodedecode::ErrorReportService>::get().logLineWithTimeStamp(line);
}

void IPCPlayer::resumeOpen() {
    // What was sent for the helper that ended is of no use to this one: the file is opened
    // again and given the player's state once it has loaded.
    // The calls made meanwhile are in the player's state: its position, whether it plays,
    // its level.
    unsentLines_.clear();
    resumed_ = *resume_;
    resumed_.position = position;
    resumed_.playing = playing;
    resumed_.volume = volume;
    resume_.reset();
    resuming_ = true;
    loading = true;
    loadingSince_ = platform::ticks();
    log(QStringLiteral("Opening again ") + openFile_.fileName());
    send(ipc::cmd::open(openFile_.absoluteFilePath(), pitchLocked));
}

void IPCPlayer::resumeState() {
    resuming_ = false;
    if (outputChosen_) {
        const outputrole::Resolved out = outputrole::resolve(outputRole_, outputChannel_);
        send(ipc::cmd::output(out.deviceName, out.channel));
        outputSet = true;
    }
    volume = resumed_.volume;
    send(ipc::cmd::volume(volume));
    send(ipc::cmd::balance(balance_));
    send(ipc::cmd::eq(eqBass, eqTreb, eqMid));
    if (looping || loopLength > 0) {
        send(ipc::cmd::selStart(loopIn));
        send(ipc::cmd::selLength(loopLength));
        send(ipc::cmd::looping(looping));
    }
    // A load cut off by the helper's end leaves its position and start to the calls queued
    // behind it.
    if (resumed_.wasLoading) return;
    position = resumed_.position;
    send(ipc::cmd::position(position));
    if (!resumed_.playing) return;
    send(ipc::cmd::play());
    if (rate > 0) send(ipc::cmd::rate(rate));
    playing = true;
}

void IPCPlayer::SendCommand(const QString& word, const QString& p1, const QString& p2,
                            const QString& p3) {
    if (!listener_) return;
    const QByteArray line = ipc::buildLine(word, p1, p2, p3);
    if (foundHelper_ && isConnected()) {
        socket_->write(line);
        socket_->flush();
        return;
    }
    // Kept, in order, until a helper pairs.
    if (unsentLines_.size() >= kMaxUnsentLines) unsentLines_.removeFirst();
    unsentLines_.append(line);
    log(QStringLiteral("sendCmd: NO CONNECT, kept ") + word);
}

void IPCPlayer::Poll() {
    if (!socket_) return;
    socket_->waitForReadyRead(0);  // lets the socket take in what has arrived
    if (socket_ && socket_->bytesAvailable() > 0) onReadyRead();
}

void IPCPlayer::onReadyRead() {
    if (!socket_) return;
    const QStringList lines = reader_.feed(socket_->readAll());
    for (const QString& line : lines) {
        handleReply(line);
        if (!socket_) break;  // the reply dropped the connection
    }
}

// ---- Replies ------------------------------------------------------------------------------

void IPCPlayer::handleReply(const QString& line) {
    const ipc::Reply r = ipc::parseReply(line);
    emit replyReceived(r.word);
    if (r.is("hello")) {
        if (r.f2 == myID_ && sameSecret(r.f3, token_)) {
            log(QStringLiteral("hello: match: ") + r.f2);
            foundHelper_ = true;
            launchBackoff_ = launchWait_ = 0;
            if (resume_) resumeOpen();
            const QList<QByteArray> lines = std::exchange(unsentLines_, {});
            for (const QByteArray& l : lines) socket_->write(l);
            socket_->flush();
            emit paired();
        } else {
            log(QStringLiteral("hello: No match: h=") + r.f2 + QStringLiteral("  me=") + myID_);
            socket_->write(ipc::buildLine(ipc::cmd::goodbye()));
            socket_->flush();
            dropConnection();
        }
        return;
    }
    if (!foundHelper_) return;  // nothing but the hello counts before pairing
    if (r.is("vumeter")) {
        VUleft = ipc::readInt(r.f2);
        VUright = ipc::readInt(r.f3);
    } else if (r.is("position")) {
        position = ipc::readNumber(r.f2);
        // A helper that tells no place heard has its position heard.
        heard_ = r.f3.isEmpty() ? position : ipc::readNumber(r.f3);
    } else if (r.is("duration")) {
        duration = ipc::readNumber(r.f2);
    } else if (r.is("cutShort")) {
        statedWhenCut_ = ipc::readNumber(r.f2);
        readStopped_ = ipc::readBool(r.f3);
    } else if (r.is("trackEnded")) {
        playing = false;
        duration = position = ipc::readNumber(r.f2);
        VUleft = VUright = 0;
    } else if (r.is("loading")) {
        if (loading && r.f2.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            commandTimer.start();
        const bool now = ipc::readBool(r.f2);
        if (now && !loading) loadingSince_ = platform::ticks();
        loading = now;
    } else if (r.is("EQ")) {
        eqBass = ipc::readInt(r.f2);
        eqTreb = ipc::readInt(r.f3);
        eqMid = ipc::readInt(r.f4);
    } else if (r.is("looping")) {
        looping = ipc::readBool(r.f2);
    } else if (r.is("outputSet")) {
        outputSet = ipc::readBool(r.f2);
    } else if (r.is("outputLost")) {
        outputLost_ = ipc::readBool(r.f2);
    } else if (r.is("needsQuickTime")) {
        needsQuickTime = true;
        needsQuickTimeFile = QFileInfo(QFileInfo(r.f3).canonicalFilePath());
        needsQuickTimePreservePitch = ipc::readBool(r.f4);
    } else if (r.is("baseSize")) {
        myBaseWidth = ipc::readInt(r.f2);
        myBaseHeight = ipc::readInt(r.f3);
    } else if (r.is("windowHidden")) {
        Seam<IPCPlayerVideoHost>::get().helperWindowHidden();
    } else if (r.is("windowMoved")) {
        Seam<IPCPlayerVideoHost>::get().helperWindowMoved(ipc::readInt(r.f2), ipc::readInt(r.f3));
    } else if (r.is("windowResized")) {
        Seam<IPCPlayerVideoHost>::get().helperWindowResized(ipc::readInt(r.f2), ipc::readInt(r.f3));
    }
}

// ---- Queue and transport ------------------------------------------------------------------

bool IPCPlayer::deferred(const QString& entry) {
    if (loading && !commandDoing) {
        commandQueue << entry;
        return true;
    }
    return false;
}

void IPCPlayer::OpenFile(const QFileInfo& file, std::int64_t rec, bool keylock) {
    catchAll("IPCPlayer.OpenFile", [&] {
        const bool hasFile = !file.filePath().isEmpty();
        if (!hasFile) {
            commandQueue.clear();
            loading = false;
            commandDoing = false;
        }
        // Another file, or none, takes the place of the one a helper's end left to resume; a
        // load that helper had not finished goes with it, and what waited for that load.
        if (resume_ && resume_->wasLoading) {
            loading = false;
            commandQueue.clear();
        }
        resume_.reset();
        if (resuming_) resumed_.playing = false;
        if (deferred(commandqueue::openFile(file, rec, keylock))) return;
        record = rec;
        statedWhenCut_ = 0;
        readStopped_ = false;
        endsOnThisOpen_ = 0;
        openFile_ = hasFile && file.exists() ? QFileInfo(file.absoluteFilePath()) : QFileInfo();
        if (hasFile && file.exists()) {
            playing = false;
            pitchLocked = keylock;
            duration = 999999;
            if (rec > 0) {
                const double segue = Seam<AUPlayerHost>::get().segueTimeSeconds(rec);
                if (segue > 0) duration = segue;
            }
            loading = true;
            loadingSince_ = platform::ticks();
            needsQuickTimeFile = QFileInfo(file.absoluteFilePath());
            send(ipc::cmd::open(file.absoluteFilePath(), keylock));
            trackTitle = videoTitle();
            position = 0;
            VUleft = VUright = 0;
        } else {
            send(ipc::cmd::close());
            duration = 0;
            playing = false;
            position = 0;
            VUleft = VUright = 0;
        }
    });
}

void IPCPlayer::Play() {
    if (deferred(commandqueue::play())) return;
    const outputrole::FirstUse routing(*this, outputSet);
    send(ipc::cmd::play());
    playing = true;
    routing.finish();
}

void IPCPlayer::Stop() {
    // A stop asked while the file is opened again for the next helper: it does not play on.
    if (resuming_) resumed_.playing = false;
    if (deferred(commandqueue::stop())) return;
    send(ipc::cmd::stop());
    playing = false;
    VUleft = VUright = 0;
}

void IPCPlayer::SetPosition(double seconds) {
    if (deferred(commandqueue::setPosition(seconds))) return;
    send(ipc::cmd::position(seconds));
    position = heard_ = seconds;
}

void IPCPlayer::SetRate(double r) {
    if (deferred(commandqueue::setRate(r))) return;
    const outputrole::FirstUse routing(*this, outputSet);
    send(ipc::cmd::rate(r));
    rate = r;
    if (r != 0 && !playing)
        playing = true;
    else if (r == 0 && playing)
        playing = false;
    routing.finish();
}

double IPCPlayer::GetDuration() {
    const std::int64_t now = platform::ticks();
    if (requestDuration < now && position > duration) {
        requestDuration = now + 120;
        send(ipc::cmd::getDuration());
    }
    return duration;
}

void IPCPlayer::getBassAndTreble(std::int64_t& bass, std::int64_t& treble, std::int64_t& mid) {
    send(ipc::cmd::getEQ());
    bass = eqBass;
    treble = eqTreb;
    mid = eqMid;
}

void IPCPlayer::GetSoundLevelMeterInfo(std::int64_t& left, std::int64_t& right) {
    left = playing ? VUleft : 0;
    right = playing ? VUright : 0;
}

void IPCPlayer::setBalance(std::int64_t b) {
    if (deferred(commandqueue::setBalance(b))) return;
    send(ipc::cmd::balance(b));
    balance_ = b;
}

void IPCPlayer::setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) {
    if (deferred(commandqueue::setBassAndTreble(bass, treble, mid))) return;
    eqBass = bass;
    eqTreb = treble;
    eqMid = mid;
    send(ipc::cmd::eq(bass, treble, mid));
}

void IPCPlayer::SetLooping(bool on) {
    if (deferred(commandqueue::setLooping(on))) return;
    send(ipc::cmd::looping(on));
    looping = on;
}

void IPCPlayer::SetOutput(const QString& role, std::int64_t channel) {
    if (deferred(commandqueue::setOutput(role, channel))) return;
    // The host turns the role into a device name and channel pair.
    const outputrole::Resolved out = outputrole::resolve(role, channel);
    outputDeviceName = out.role;
    outputRole_ = role;
    outputChannel_ = channel;
    outputChosen_ = true;
    send(ipc::cmd::output(out.deviceName, out.channel));
}

void IPCPlayer::setPitchLock(bool on) {
    if (deferred(commandqueue::setPitchLock(on))) return;
    send(ipc::cmd::setPitchLock(on));
    pitchLocked = on;
}

void IPCPlayer::SetSelectionStart(double s) {
    if (deferred(commandqueue::setSelectionStart(s))) return;
    send(ipc::cmd::selStart(s));
    loopIn = s;
    // A length of -1 (no selection) keeps the end where it is: the end of the track.
    if (loopLength > -1) loopOut = s + loopLength;
}

void IPCPlayer::SetSelectionLength(double s) {
    if (deferred(commandqueue::setSelectionLength(s))) return;
    send(ipc::cmd::selLength(s));
    // A length above 998 s means to the end of the track (the decks pass 999).
    loopOut = s > 998 ? duration : loopIn + s;
    loopLength = s;
}

void IPCPlayer::SetSelectionNone() {
    if (deferred(commandqueue::setSelectionNone())) return;
    send(ipc::cmd::selectionNone());
    looping = false;
    loopIn = 0;
    loopOut = duration;
    loopLength = -1;
}

void IPCPlayer::setVolume(std::int64_t v) {
    if (deferred(commandqueue::setVolume(v))) return;
    send(ipc::cmd::volume(v));
    volume = v;
}

void IPCPlayer::doCommands() {
    MyPlayer* target = this;
    if (needsQuickTime) {
        needsQuickTime = false;
        MyPlayer* movie =
            moviePlayer_ ? moviePlayer_(slot_) : Seam<AUPlayerHost>::get().moviePlayer(slot_);
        if (movie) {
            movie->OpenFile(needsQuickTimeFile, record, needsQuickTimePreservePitch);
            target = movie;
            duration = 0;
            record = 0;
            openFile_ = QFileInfo();  // the helper holds nothing
        } else {
            volume = 255;
        }
    } else {
        volume = 255;
        if (resuming_) resumeState();
    }
    resuming_ = false;
    commandDoing = true;
    while (!commandQueue.isEmpty()) {
        const QString entry = commandQueue.takeFirst();
        commandqueue::replay(entry, *target);
        // A reopen of this player sends "open": the rest waits for that load to end.
        if (target == this && loading && commandqueue::isOpenFile(entry)) {
            commandDoing = false;
            return;
        }
    }
    commandDoing = false;
    loading = false;
}

// ---- Video ---------------------------------------------------------------------------------

int IPCPlayer::slotOfIndex(std::int64_t index) {
    if (index >= 1 && index <= 7) return static_cast<int>(index - 1);
    if (index == 8) return 6;
    return 0;
}

void IPCPlayer::ChangeVidSize(std::int64_t mode, std::int64_t width, std::int64_t height) {
    IPCPlayerVideoHost& host = Seam<IPCPlayerVideoHost>::get();
    const std::int64_t vidshow = host.vidshow();
    send(ipc::cmd::vidshow(vidshow));
    const ipc::Command size = ipc::cmd::size(mode, width, height);
    if (size.word.isEmpty()) return;  // mode 5 and unknown modes: nothing more
    if (mode == 3 || mode == 6 || mode == 7) {
        // Full screen on the only display takes the pointer and, if asked, the menu bar away.
        if (host.displayCount() == 1 && vidshow != 2) {
            host.obscureCursor();
            if (host.hideMenubarWhenFullChecked()) host.showMenuBar(false);
        }
    } else {
        host.showMenuBar(true);
    }
    send(size);
}

void IPCPlayer::HideMe(bool force) {
    IPCPlayerVideoHost& host = Seam<IPCPlayerVideoHost>::get();
    if (host.videoAlwaysOnChecked()) {
        const std::int64_t visible = host.lastPlayerVisible();
        if (visible == -1 || slotOfIndex(visible) == slot_) {
            trackTitle = videoTitle();
            send(ipc::cmd::hidePlayer());
            return;
        }
    }
    if (!force && host.playlistStarted()) {
        // The two decks' videos stay up while the playlist runs.
        const auto current = host.currentDeckChannel();
        const auto next = host.nextDeckChannel();
        if ((current && slotOfIndex(*current) == slot_) || (next && slotOfIndex(*next) == slot_))
            return;
    }
    send(ipc::cmd::hide());
}

void IPCPlayer::ShowMe() {
    IPCPlayerVideoHost& host = Seam<IPCPlayerVideoHost>::get();
    send(ipc::cmd::show(host.viewerLeft(), host.viewerTop()));
}

qint64 IPCPlayer::helperProcessId() const {
    return helper_ && helper_->state() != QProcess::NotRunning ? helper_->processId() : 0;
}
