#include "platform/system/ProgramLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// A folder of this user's at `path`; a link is followed only where `followLink`.
bool ownFolder(const QByteArray& path, bool followLink, bool privateOnly) {
    struct stat st {};
    const int found = followLink ? ::stat(path.constData(), &st) : ::lstat(path.constData(), &st);
    return found == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (!privateOnly || (st.st_mode & 077) == 0);
}

QByteArray runtimeFolder() {
    const QByteArray given = qgetenv("XDG_RUNTIME_DIR");
    if (!given.isEmpty() && ownFolder(given, true, false)) return given;
    const QByteArray uid = QByteArray::number(static_cast<qulonglong>(::geteuid()));
    const QByteArray session = "/run/user/" + uid;
    if (ownFolder(session, false, false)) return session;
    // A name fixed in advance in a folder every user writes: taken only when it is a folder
    // of this user's that nobody else may enter, never a link or a folder planted there.
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/kelvara-" + uid;
    ::mkdir(own.constData(), 0700);
    return ownFolder(own, false, true) ? own : QByteArray();
}

long long readHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    const long long pid = std::strtoll(text, &end, 10);
    return end != text && pid > 0 ? pid : 0;
}

void writeHolder(int fd) {
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n';
    if (::ftruncate(fd, 0) == 0) (void)::pwrite(fd, pid.constData(), pid.size(), 0);
}

}  // namespace

QString ProgramLock::defaultFile() {
    const QByteArray folder = runtimeFolder();
    return folder.isEmpty() ? QString() : QFile::decodeName(folder + "/Kelvara.lock");
}

ProgramLock::ProgramLock(const QString& file) {
    const QString path = file.isEmpty() ? defaultFile() : file;
    if (path.isEmpty()) {
        problem_ = QStringLiteral("there is no runtime folder of this user's to keep its lock in");
        return;
    }
    // Close-on-exec: a program started from this run must not keep the lock after it.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem_ = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            heldElsewhere_ = true;
            holder_ = readHolder(fd);
        } else {
            problem_ = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
        }
        ::close(fd);
        return;
    }
    writeHolder(fd);
    fd_ = fd;
}

ProgramLock::~ProgramLock() {
    if (fd_ >= 0) ::close(fd_);
}

QString ProgramLock::heldElsewhereMessage(long long holder) {
    const QString which = holder > 0 ? QStringLiteral(" (process %1)").arg(holder) : QString();
    return QStringLiteral(
               "Kelvara is already running for this user on this computer%1. A second Kelvara "
               "would read and write the same library, playlist backup and logs, and each would "
               "write over what the other keeps. Please switch to the Kelvara that is running, "
               "or quit it before you start Kelvara again.")
        .arg(which);
}

}  // namespace platform
