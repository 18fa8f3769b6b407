#include "playback/IPCPlayer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QtDebug>
#include <algorithm>
#include <stdexcept>

#include "core/CatchAll.h"
#include "core/TR.h"
#include "core/TR.h"
#include "platform/TickClock.h"
#include "playback/AUPlayerHost.h"
#include "playback/IPCPlayerVideoHost.h"

namespace {

constexpr int kMaxUnsentLines = 4096;
constexpr int kMaxBackoffTicks = 32;  // keep-alive ticks between helper starts, at most
constexpr int kUnpairedTicksBeforeRestart = 10;

QString videoTitle() { return TR::TRVideo(); }

QString randomToken() {
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
}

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

QString IPCPlayer::socketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QString dir = QString::fromLocal8Bit(runtime) + QStringLiteral("/kelvara");
    const QByteArray native = QFile::encodeName(dir);
    ::mkdir(native.constData(), 0700);
    struct stat st {};
    // Our own folder, a real directory, reachable by no one else.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return {};
    return dir;
}

void IPCPlayer::open() {
    catchAll("IPCPlayer.Open", [&] {
        if (!enabled_ || server_) return;
        myID_ = QString::number(slot_);
        trackTitle = videoTitle();
        token_ = randomToken();
        const QString folder = socketFolder();
        if (folder.isEmpty()) {
            log(QStringLiteral("No private runtime folder for the helper socket"));
            throw std::runtime_error("XDG_RUNTIME_DIR is not set or not private");
        }
        socketPath_ = folder + QStringLiteral("/Kelvara.IPC.") + myID_;
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this,
                [this] { catchAll("IPCPlayerSocket.Connected", [&] { onNewConnection(); }); });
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
    if (!server_) return;
    if (socket_ && foundHelper_) {
        socket_->write(ipc::buildLine(ipc::cmd::quit()));
        socket_->flush();
    }
    dropConnection();
    server_->close();
    QFile::remove(socketPath_);
    delete server_;
    server_ = nullptr;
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
    } else if (!isConnected()) {
        log(QStringLiteral("Fishing"));
        if (!server_->isListening()) OpenIPC();
        if (++connentTries > 2) LaunchNewHelper();
    }
}

bool IPCPlayer::OpenIPC() {
    if (!server_) return false;
    log(QStringLiteral("OpenIPC"));
    dropConnection();
    server_->close();
    QFile::remove(socketPath_);
    if (!server_->listen(socketPath_)) {
        log(QStringLiteral("Listen failed: ") + server_->errorString());
        return false;
    }
    ::chmod(QFile::encodeName(socketPath_).constData(), 0600);
    log(QStringLiteral("Listen Socket: ") + socketPath_.right(1));
    return true;
}

void IPCPlayer::LaunchNewHelper() {
    if (helper_ && helper_->state() != QProcess::NotRunning) {
        // One helper at a time; but a child that never pairs would hold the slot for good,
        // so after a while it is ended (it is ours) and the next tick starts a fresh one.
        if (++unpairedTicks_ > kUnpairedTicksBeforeRestart) {
            log(QStringLiteral("Helper did not pair: ending it"));
            unpairedTicks_ = 0;
            helper_->kill();
        }
        return;
    }
    unpairedTicks_ = 0;
    if (launchWait_ > 0) {
        --launchWait_;
        return;
    }
    log(QStringLiteral("Launch New Helper"));
    const QFileInfo program(helperProgram_);
    if (!program.isFile() || !program.isExecutable()) {
        if (!missingReported_) {
            missingReported_ = true;
            const QString msg = TR::TRKelvaraMustQuitBecauseItsAudioVideoHelperCouldNotBeFound() +
                                QStringLiteral(" (") + helperProgram_ + QLatin1Char(')');
            log(msg);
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
    // The token goes in the environment, which only our user can read, not on the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVARA_HELPER_TOKEN"), token_);
    helper_->setProcessEnvironment(env);
    helper_->setProgram(program.absoluteFilePath());
    helper_->setArguments({QStringLiteral("--socket"), socketPath_, QStringLiteral("--id"), myID_});
    helper_->start();
    ++launches_;
    launchBackoff_ = std::min(kMaxBackoffTicks, std::max(1, launchBackoff_ * 2));
    launchWait_ = launchBackoff_;
}

bool IPCPlayer::peerIsOurHelper(QLocalSocket* s) const {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred,
                     &len) != 0)
        return false;
    if (cred.uid != ::geteuid()) return false;
    const qint64 want = expectedPid_ ? expectedPid_ : (helper_ ? helper_->processId() : 0);
    return want != 0 && cred.pid == want;
}

void IPCPlayer::onNewConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        if (isConnected() || !peerIsOurHelper(s)) {
            log(QStringLiteral("Refused a connection"));
            s->abort();
            s->deleteLater();
            continue;
        }
        if (socket_) socket_->deleteLater();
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
    }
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
}

void IPCPlayer::onDisconnected() {
    log(QStringLiteral("Error: ") + QString::number(socket_ ? int(socket_->error()) : -1));
    dropConnection();
    // Whatever the helper played has stopped with it, and the output it confirmed is gone:
    // the next Play or SetRate routes the fresh helper again.
    playing = false;
    VUleft = VUright = 0;
    outputSet = false;
    if (loading) loadingSince_ = std::min(loadingSince_, platform::ticks() - loadTimeoutTicks_);
}

void IPCPlayer::SendCommand(const QString& word, const QString& p1, const QString& p2,
                            const QString& p3) {
    if (!server_) return;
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
    } else if (r.is("duration")) {
        duration = ipc::readNumber(r.f2);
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

bool IPCPlayer::chooseOutputIfNeeded() {
    if (outputSet) return false;
    SetOutput(auplayerhost::defaultOutputRole(), 0);
    return true;
}

void IPCPlayer::OpenFile(const QFileInfo& file, std::int64_t rec, bool keylock) {
    catchAll("IPCPlayer.OpenFile", [&] {
        const bool hasFile = !file.filePath().isEmpty();
        if (!hasFile) {
            commandQueue.clear();
            loading = false;
            commandDoing = false;
        }
        if (deferred(QStringList{QStringLiteral("OpenFile"), hasFile ? file.filePath() : QString(),
                                 QString::number(rec), ipc::formatBool(keylock)}
                         .join(QLatin1Char('\t'))))
            return;
        record = rec;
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
    if (deferred(QStringLiteral("play"))) return;
    const bool chosen = chooseOutputIfNeeded();
    send(ipc::cmd::play());
    playing = true;
    if (chosen) Seam<AUPlayerHost>::get().mixerPanClick(true);
}

void IPCPlayer::Stop() {
    if (deferred(QStringLiteral("stop"))) return;
    send(ipc::cmd::stop());
    playing = false;
    VUleft = VUright = 0;
}

void IPCPlayer::SetPosition(double seconds) {
    if (deferred(QStringLiteral("setPosition\t") + ipc::formatReal(seconds))) return;
    send(ipc::cmd::position(seconds));
    position = std::max(0.0, seconds);
}

void IPCPlayer::SetRate(double r) {
    if (deferred(QStringLiteral("setRate\t") + QString::number(r, 'g', 17))) return;
    const bool chosen = chooseOutputIfNeeded();
    send(ipc::cmd::rate(r));
    rate = r;
    if (r != 0 && !playing)
        playing = true;
    else if (r == 0 && playing)
        playing = false;
    if (chosen) Seam<AUPlayerHost>::get().mixerPanClick(true);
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
    left = playing ? std::clamp<std::int64_t>(VUleft, 0, 255) : 0;
    right = playing ? std::clamp<std::int64_t>(VUright, 0, 255) : 0;
}

void IPCPlayer::setBalance(std::int64_t b) {
    if (deferred(QStringLiteral("setBalance\t") + QString::number(b))) return;
    send(ipc::cmd::balance(b));
}

void IPCPlayer::setBassAndTreble(std::int64_t bass, std::int64_t treble, std::int64_t mid) {
    if (deferred(QStringLiteral("setBassAndTreb\t%1\t%2\t%3").arg(bass).arg(treble).arg(mid)))
        return;
    eqBass = std::clamp(bass, ipc::kEqMin, ipc::kEqMax);
    eqTreb = std::clamp(treble, ipc::kEqMin, ipc::kEqMax);
    eqMid = std::clamp(mid, ipc::kEqMin, ipc::kEqMax);
    send(ipc::cmd::eq(bass, treble, mid));
}

void IPCPlayer::SetLooping(bool on) {
    if (deferred(QStringLiteral("setLooping\t") + ipc::formatBool(on))) return;
    send(ipc::cmd::looping(on));
    looping = on;
}

void IPCPlayer::SetOutput(const QString& role, std::int64_t channel) {
    if (deferred(QStringLiteral("setOutput\t") + role + QLatin1Char('\t') +
                 QString::number(channel)))
        return;
    // The host turns the role into a device name and channel pair.
    QString resolved = role, device;
    std::int64_t pair = channel;
    std::uint32_t deviceID = 0;
    Seam<AUPlayerHost>::get().getDivertOutputProxyKey(resolved, device, pair, deviceID);
    outputDeviceName = resolved;
    send(ipc::cmd::output(device, pair));
}

void IPCPlayer::setPitchLock(bool on) {
    if (deferred(QStringLiteral("setPitchLock\t") + ipc::formatBool(on))) return;
    send(ipc::cmd::setPitchLock(on));
    pitchLocked = on;
}

void IPCPlayer::SetSelectionStart(double s) {
    if (deferred(QStringLiteral("setSelectionStart\t") + QString::number(s, 'g', 17))) return;
    send(ipc::cmd::selStart(s));
    loopIn = s;
    // A length of -1 (no selection) keeps the end where it is: the end of the track.
    if (loopLength > -1) loopOut = s + loopLength;
}

void IPCPlayer::SetSelectionLength(double s) {
    if (deferred(QStringLiteral("setSelectionLength\t") + QString::number(s, 'g', 17))) return;
    send(ipc::cmd::selLength(s));
    // A length above 998 s means to the end of the track (the decks pass 999).
    loopOut = s > 998 ? duration : loopIn + s;
    loopLength = s;
}

void IPCPlayer::SetSelectionNone() {
    if (deferred(QStringLiteral("setSelectionNone"))) return;
    send(ipc::cmd::selectionNone());
    looping = false;
    loopIn = 0;
    loopOut = duration;
    loopLength = -1;
}

void IPCPlayer::setVolume(std::int64_t v) {
    if (deferred(QStringLiteral("setVolume\t") + QString::number(v))) return;
    send(ipc::cmd::volume(v));
    volume = std::clamp(v, ipc::kVolumeMin, ipc::kVolumeMax);
}

void IPCPlayer::replayEntry(MyPlayer* target, const QStringList& f, bool& stop) {
    const QString& name = f.value(0);
    auto num = [&](int i) { return f.value(i).toDouble(); };
    auto integer = [&](int i) { return f.value(i).toLongLong(); };
    auto boolean = [&](int i) { return ipc::readBool(f.value(i)); };
    if (name == QLatin1String("OpenFile")) {
        const QString path = f.value(1);
        target->OpenFile(path.isEmpty() ? QFileInfo() : QFileInfo(path), integer(2), boolean(3));
        if (target == this && loading) stop = true;  // the rest waits for this load
    } else if (name == QLatin1String("play"))
        target->Play();
    else if (name == QLatin1String("stop"))
        target->Stop();
    else if (name == QLatin1String("setBalance"))
        target->setBalance(integer(1));
    else if (name == QLatin1String("setBassAndTreb"))
        target->setBassAndTreble(integer(1), integer(2), integer(3));
    else if (name == QLatin1String("setLooping"))
        target->SetLooping(boolean(1));
    else if (name == QLatin1String("setOutput"))
        target->SetOutput(f.value(1), integer(2));
    else if (name == QLatin1String("setPitchLock"))
        target->setPitchLock(boolean(1));
    else if (name == QLatin1String("setPosition"))
        target->SetPosition(num(1));
    else if (name == QLatin1String("setRate"))
        target->SetRate(num(1));
    else if (name == QLatin1String("setSelectionLength"))
        target->SetSelectionLength(num(1));
    else if (name == QLatin1String("setSelectionNone"))
        target->SetSelectionNone();
    else if (name == QLatin1String("setSelectionStart"))
        target->SetSelectionStart(num(1));
    else if (name == QLatin1String("setVolume"))
        target->setVolume(integer(1));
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
        } else {
            volume = 255;
        }
    } else {
        volume = 255;
    }
    commandDoing = true;
    while (true) {
        if (commandQueue.isEmpty()) {
            commandDoing = false;
            loading = false;
            return;
        }
        const QStringList f = commandQueue.takeFirst().split(QLatin1Char('\t'));
        bool stop = false;
        replayEntry(target, f, stop);
        if (stop) {
            commandDoing = false;
            return;
        }
    }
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
