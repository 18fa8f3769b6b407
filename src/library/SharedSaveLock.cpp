#include "library/SharedSaveLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <ctime>
#include <optional>

namespace libraryfile {

SharedSaveLock::SharedSaveLock(int folder, const QString& holder, const QString& machine)
    : folder_(folder) {
    const QByteArray text = holder.toUtf8() + " [" + machine.toUtf8() + "] (process " +
                            QByteArray::number(QCoreApplication::applicationPid()) + ", " +
                            QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + ")\n";
    if (take(text) || failure_ != 0) return;
    // Another holder: its lock counts while it is fresh and its save may still run.
    const int in = ::openat(folder_, kName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QByteArray other(512, Qt::Uninitialized);
    const ssize_t n = in >= 0 ? ::read(in, other.data(), size_t(other.size())) : -1;
    if (in >= 0) ::close(in);
    other.truncate(n > 0 ? qsizetype(n) : 0);
    if (stale(other, machine)) {
        // A lock left behind that cannot be removed is the folder's refusal, not a holder.
        if (::unlinkat(folder_, kName, 0) != 0 && errno != ENOENT) {
            failure_ = errno;
            leftBehind_ = true;
            return;
        }
        if (take(text) || failure_ != 0) return;
    }
    otherHolder_ = QString::fromUtf8(other).trimmed();
    if (otherHolder_.isEmpty()) otherHolder_ = QStringLiteral("another station");
}

QString SharedSaveLock::failedStep() const {
    const QString name = u'\u201C' + QString::fromLatin1(kName) + u'\u201D';
    return leftBehind_ ? QStringLiteral(
                             "cannot remove the save lock %1 that a save which "
                             "never finished left behind")
                             .arg(name)
                       : QStringLiteral("cannot make the save lock %1").arg(name);
}

bool SharedSaveLock::stale(const QByteArray& text, const QString& machine) const {
    struct stat st {};
    if (::fstatat(folder_, kName, &st, AT_SYMLINK_NOFOLLOW) != 0) return true;  // gone already
    if (std::time(nullptr) - st.st_mtime > kStaleSeconds) return true;
    // A lock of this machine names a process that can be asked for.
    const QByteArray mark = " [" + machine.toUtf8() + "] (process ";
    const qsizetype at = machine.isEmpty() ? -1 : text.indexOf(mark);
    if (at < 0) return false;
    qsizetype end = at + mark.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    bool ok = false;
    const qint64 pid = text.mid(at + mark.size(), end - at - mark.size()).toLongLong(&ok);
    return ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

SharedSaveLock::~SharedSaveLock() {
    if (held_) ::unlinkat(folder_, kName, 0);
}

// The lock appears with its holder's line already in it: the line is written into a file
// without a name, which is then linked under the lock's name (failing, as an exclusive
// create does, while a lock is there). A station killed at any moment so leaves no lock or
// a whole one, never an empty lock that names no one. Where the folder's file system makes
// no nameless files (some network shares), the lock is created and then written.
std::optional<bool> SharedSaveLock::takeWhole(const QByteArray& text) {
    const int fd = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;
    std::optional<bool> taken;
    if (::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size())) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (::linkat(AT_FDCWD, self.constData(), folder_, kName, AT_SYMLINK_FOLLOW) == 0)
            taken = true;
        else if (errno == EEXIST)
            taken = false;
    }
    ::close(fd);
    return taken;
}

// The exclusive create tells a lock already there (EEXIST) from a folder that makes no file
// (it cannot be written, its disk is full or read-only): only the first is another holder.
// Whatever kept the nameless file from being made or linked shows here again, with its error.
bool SharedSaveLock::take(const QByteArray& text) {
    failure_ = 0;
    if (const std::optional<bool> whole = takeWhole(text)) {
        held_ = *whole;
        return held_;
    }
    const int fd =
        ::openat(folder_, kName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno != EEXIST) failure_ = errno;
        return false;
    }
    const char* p = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = n < 0 ? errno : EIO;
            break;
        }
        p += n;
        left -= n;
    }
    ::close(fd);
    held_ = failure_ == 0;
    if (!held_) ::unlinkat(folder_, kName, 0);
    return held_;
}

QByteArray fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return QByteArray::number(qint64(st.st_size)) + ':' +
           QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ':' +
           QByteArray::number(quint64(st.st_ino));
}

}  // namespace libraryfile
