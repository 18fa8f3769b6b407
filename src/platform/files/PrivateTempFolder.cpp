#include "platform/files/PrivateTempFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kRandomCharacters = 6;  // mkdtemp's XXXXXX
const char* const kLock = ".lock";
const char* const kNewLock = ".lock-new";

QString parentOrTemp(const QString& parent) { return parent.isEmpty() ? QDir::tempPath() : parent; }

// A folder of this user under `name` in the parent, opened without following a link; -1 for
// anything else.
int openOwnFolder(int parentFd, const char* name) {
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Unlinks every entry of the open folder inside it: a link goes itself, a folder in it only
// when it is empty (the copies are files; nothing is ever walked into).
void emptyFolder(int fd) {
    const int listFd = ::dup(fd);
    if (listFd < 0) return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..") continue;
        if (::unlinkat(fd, e->d_name, 0) != 0 && errno == EISDIR)
            ::unlinkat(fd, e->d_name, AT_REMOVEDIR);
    }
    ::closedir(dir);
}

// The folder's lock, taken at once; -1 when another program holds it or there is none.
int takeLock(int fd) {
    const int lock = ::openat(fd, kLock, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0) return -1;
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return -1;
    }
    return lock;
}

}  // namespace

PrivateTempFolder::PrivateTempFolder(const QString& prefix, const QString& parent) {
    QByteArray name = QFile::encodeName(QDir(parentOrTemp(parent)).filePath(prefix));
    name.append(QByteArray(kRandomCharacters, 'X'));
    if (!::mkdtemp(name.data())) return;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    // The lock is taken under a name of its own and only then put in place, so that a sweep
    // never finds this folder's lock free.
    const int lock =
        ::openat(fd, kNewLock, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock >= 0 && ::flock(lock, LOCK_EX) == 0 && ::renameat(fd, kNewLock, fd, kLock) == 0) {
        lockFd_ = lock;
        path_ = QFile::decodeName(name);
    } else if (lock >= 0) {
        ::close(lock);
    }
    ::close(fd);
    if (path_.isEmpty()) ::rmdir(name.constData());
}

PrivateTempFolder::~PrivateTempFolder() {
    if (path_.isEmpty()) return;
    const QByteArray folder = QFile::encodeName(path_);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        emptyFolder(fd);
        ::close(fd);
    }
    ::rmdir(folder.constData());
    ::close(lockFd_);
}

int PrivateTempFolder::sweep(const QString& prefix, const QString& parent) {
    const QByteArray start = QFile::encodeName(prefix);
    const int parentFd = ::open(QFile::encodeName(parentOrTemp(parent)).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) return 0;
    const int listFd = ::dup(parentFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0) ::close(listFd);
        ::close(parentFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (!name.startsWith(start) || name.size() != start.size() + kRandomCharacters) continue;
        const int fd = openOwnFolder(parentFd, e->d_name);
        if (fd < 0) continue;
        const int lock = takeLock(fd);
        if (lock >= 0) {
            emptyFolder(fd);
            if (::unlinkat(parentFd, e->d_name, AT_REMOVEDIR) == 0) ++removed;
            ::close(lock);
        }
        ::close(fd);
    }
    ::closedir(dir);
    ::close(parentFd);
    return removed;
}

}  // namespace platform
