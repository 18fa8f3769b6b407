/*
 * Listens on one local socket in the user's runtime folder and offers each incoming connection to
 * the members that have joined, in the order they joined, until one takes it. Connections from
 * other users, and those that nobody takes, are aborted and counted. The listener is shared and
 * lives as long as someone holds it. The socket file's inode is remembered, so that a removed or
 * replaced file is noticed and the next listen() makes a new one.
 */
#include "playback/IPCListener.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtDebug>
#include <cerrno>
#include <cstring>

#include "core/CatchAll.h"

namespace {

struct PeerCredentials {
    bool known = false;
    uid_t uid = 0;
    qint64 pid = 0;
};

// The kernel supplies these values for the connected socket; the peer does not send them. On
// failure known stays false and the pid 0.
PeerCredentials peerOf(QLocalSocket* s) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred,
                     &len) != 0)
        return {};
    return {true, cred.uid, cred.pid};
}

// True when nothing listens on the socket file any more: the connect is refused at once.
bool nobodyAnswers(const QByteArray& path) {
    sockaddr_un addr{};
    // The path must leave room for the closing zero that addr{} provides. A longer one counts as
    // answered, so its file is left in place.
    if (path.size() >= qsizetype(sizeof addr.sun_path)) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), std::size_t(path.size()));
    // Non-blocking, so that a busy listener with a full queue fails at once with another error
    // than ECONNREFUSED and is not taken for dead.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // Saved before close(), which may overwrite errno.
    const int error = errno;
    ::close(fd);
    return rc != 0 && error == ECONNREFUSED;
}

std::weak_ptr<IPCListener>& sharedListener() {
    // A weak pointer only: the listener goes with its last holder, and the next call to shared()
    // makes a new one.
    static std::weak_ptr<IPCListener> listener;
    return listener;
}

}  // namespace

std::shared_ptr<IPCListener> IPCListener::shared() {
    std::shared_ptr<IPCListener> listener = sharedListener().lock();
    if (!listener) {
        listener.reset(new IPCListener());
        sharedListener() = listener;
    }
    return listener;
}

QString IPCListener::socketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Without a runtime folder the path stays empty, and listen() returns false.
    if (runtime.isEmpty()) return {};
    const QString dir = QString::fromLocal8Bit(runtime) + QStringLiteral("/kelvara");
    const QByteArray native = QFile::encodeName(dir);
    ::mkdir(native.constData(), 0700);
    struct stat st {};
    // Our own folder, a real directory, reachable by no one else.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return {};
    // mkdir leaves an existing folder's mode alone. A folder with mode 0755 has 0055 left after
    // the mask and is set to 0700; if that fails, it is not used.
    if ((st.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0) return {};
    return dir;
}

IPCListener::IPCListener() {
    const QString folder = socketFolder();
    if (!folder.isEmpty()) path_ = folder + QLatin1Char('/') + socketName();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this,
            [this] { catchAll("IPCPlayerSocket.Connected", [&] { onNewConnection(); }); });
    refusalReport_.setSingleShot(true);
    refusalReport_.setInterval(1000);
    connect(&refusalReport_, &QTimer::timeout, this,
            [this] { catchAll("IPCListener.reportRefusals", [&] { reportRefusals(); }); });
    removeStaleSockets();
}

IPCListener::~IPCListener() {
    // Refusals still waiting for the timer are logged now, as the timer goes with the listener.
    reportRefusals();
    server_->close();  // removes the socket file
    if (!path_.isEmpty() && fileIsOurs()) QFile::remove(path_);
}

void IPCListener::removeStaleSockets() const {
    if (path_.isEmpty()) return;
    const QDir folder = QFileInfo(path_).absoluteDir();
    // QDir::System is needed for sockets to be listed at all. The pattern also finds names that
    // continue after the socket's own.
    const QStringList names =
        folder.entryList({socketName() + QLatin1Char('*')}, QDir::System | QDir::Files);
    for (const QString& name : names) {
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat st {};
        // Both tests must hold: a plain file with a matching name stays, and so does a socket that
        // another process still serves.
        if (::lstat(native.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && nobodyAnswers(native))
            ::unlink(native.constData());
    }
}

bool IPCListener::fileIsOurs() const {
    struct stat st {};
    // An inode of 0 means none was recorded. lstat does not follow links, so a link put at the
    // path does not pass for the socket.
    return inode_ != 0 && ::lstat(QFile::encodeName(path_).constData(), &st) == 0 &&
           S_ISSOCK(st.st_mode) && st.st_ino == inode_;
}

bool IPCListener::isListening() const { return server_->isListening() && fileIsOurs(); }

bool IPCListener::listen() {
    if (path_.isEmpty()) return false;
    // Repeated calls cost only this check while the file is in place; the server's own state would
    // not reveal that the file is gone.
    if (isListening()) return true;
    // Whatever is at the path goes: a socket of ours that was removed, or a stale file.
    server_->close();
    // A bind to an existing path fails, so the file has to go first.
    QFile::remove(path_);
    inode_ = 0;
    if (!server_->listen(path_)) {
        log(QStringLiteral("Listen failed: ") + server_->errorString());
        return false;
    }
    const QByteArray native = QFile::encodeName(path_);
    ::chmod(native.constData(), 0600);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0) inode_ = st.st_ino;
    return true;
}

int IPCListener::join(Offer offer) {
    members_.push_back({nextId_, std::move(offer)});
    // Numbers only count upwards, so leaving twice with the same one cannot remove a later member.
    return nextId_++;
}

void IPCListener::leave(int id) {
    std::erase_if(members_, [id](const Member& m) { return m.id == id; });
}

void IPCListener::onNewConnection() {
    // Takes all waiting connections, as several may have arrived by the time this runs.
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        const PeerCredentials peer = peerOf(s);
        // Checked before any member sees the socket: only processes of the same effective user are
        // offered.
        if (!peer.known || peer.uid != ::geteuid()) {
            refuse(s, peer.pid);
            continue;
        }
        bool taken = false;
        // A copy: a control that takes the connection may leave or join while it does.
        const std::vector<Member> members = members_;
        for (const Member& m : members) {
            if (m.offer(s, peer.pid)) {
                taken = true;
                break;
            }
        }
        if (!taken) refuse(s, peer.pid);
    }
}

void IPCListener::refuse(QLocalSocket* s, qint64 pid) {
    s->abort();
    s->deleteLater();
    // The first refusal is logged at once with its process, later ones are gathered for a second.
    // With five in quick succession the log shows the first, then "Refused 4 more connections".
    if (++refusals_ == 1) {
        refusalsLogged_ = 1;
        log(QStringLiteral("Refused a connection from process ") + QString::number(pid));
    } else if (!refusalReport_.isActive()) {
        refusalReport_.start();
    }
}

void IPCListener::reportRefusals() {
    // The difference between the two counters is what has not been logged yet; when it is zero, as
    // on a quiet shutdown, no line is written.
    if (refusals_ <= refusalsLogged_) return;
    log(QStringLiteral("Refused %1 more connections").arg(refusals_ - refusalsLogged_));
    refusalsLogged_ = refusals_;
}

void IPCListener::log(const QString& text) {
    log_ << text;
    // Keeps the latest 1000 lines, dropping the oldest.
    if (log_.size() > 1000) log_.removeFirst();
    qDebug().noquote() << "IPCListener" << text;
}
