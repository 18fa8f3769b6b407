#pragma once
// Mounts of the test process's own, for what only a real file system shows: a small disk
// that fills up (a tmpfs of a set size), a folder on a read-only mount, a folder marked
// unchangeable. The process gets a mount namespace of its own (as root), or a user and mount
// namespace where the system lets users make them, so nothing is mounted for anyone else and
// everything goes when the process ends. No privileges are needed where user namespaces are
// allowed; the tests skip where they are not.
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <utility>

namespace privatemounts {

namespace detail {

inline bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

}  // namespace detail

// Gives the calling process mounts of its own. Only a process of one thread can enter a
// user namespace: call it at the start of main(), or in a child just forked. False where the
// system allows no such namespace.
inline bool enter() {
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // The same user and group inside, so that the files keep their owner as seen.
        if (!detail::writeProcFile("/proc/self/setgroups", "deny") ||
            !detail::writeProcFile("/proc/self/uid_map", QByteArray::number(uid) + ' ' +
                                                             QByteArray::number(uid) + " 1") ||
            !detail::writeProcFile("/proc/self/gid_map",
                                   QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the system's mounts.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A tmpfs of `bytes` mounted on `folder` (made when missing), mode 0755.
inline bool mountSmallDisk(const QString& folder, qint64 bytes) {
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    return ::mount("kelvara-test", QFile::encodeName(folder).constData(), "tmpfs", 0,
                   options.constData()) == 0;
}

// The disk the file `filler` is made on filled up to its last block by it (written until
// the disk refuses more); the bytes it took, -1 when it could not be made.
inline qint64 fill(const QString& filler) {
    const int fd = ::open(QFile::encodeName(filler).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const QByteArray block(64 * 1024, 'x');
    qint64 total = 0;
    // Smaller and smaller writes, down to one byte, take the last room there is.
    for (qsizetype size = block.size(); size > 0; size /= 2) {
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(size));
            if (n <= 0) break;
            total += n;
        }
    }
    ::close(fd);
    return total;
}

// `folder` mounted on itself read-only; unbind() takes that mount away again.
inline bool bindReadOnly(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) return false;
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    ::umount2(path.constData(), MNT_DETACH);
    return false;
}

// `from` mounted on `to` as well (a disk put where the program looks for it).
inline bool bind(const QString& from, const QString& to) {
    QDir().mkpath(to);
    return ::mount(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), nullptr,
                   MS_BIND, nullptr) == 0;
}

// A bind mount made read-only, or writable again, in place (mount -o remount,ro).
inline bool remountBind(const QString& folder, bool readOnly) {
    return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr,
                   MS_REMOUNT | MS_BIND | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

// The mount on `folder` taken away at once, as umount -l takes it (the folder it covered
// shows again).
inline bool detach(const QString& folder) {
    return ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0;
}

inline bool unbind(const QString& folder) {
    return ::umount2(QFile::encodeName(folder).constData(), 0) == 0;
}

// The unchangeable mark (chattr +i) of a file or folder, which only root may set; false when
// refused.
inline bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// A file or folder unchangeable while the object lives, where this process may mark it so;
// `set()` tells whether it could.
class Unchangeable {
  public:
    explicit Unchangeable(QString path) : path_(std::move(path)), set_(setImmutable(path_, true)) {}
    ~Unchangeable() {
        if (set_) setImmutable(path_, false);
    }
    Unchangeable(const Unchangeable&) = delete;
    Unchangeable& operator=(const Unchangeable&) = delete;
    bool set() const { return set_; }

  private:
    QString path_;
    bool set_;
};

}  // namespace privatemounts
