#include "library/SharedSaveLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cerrno>
#include <ctime>

namespace libraryfile {

SharedSaveLock::SharedSaveLock(int folder, const QString& holder) : folder_(folder) {
    const QByteArray text = holder.toUtf8() + " (process " +
                            QByteArray::number(QCoreApplication::applicationPid()) + ", " +
                            QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + ")\n";
    if (take(text)) return;
    // Another holder: its lock counts while it is fresh.
    struct stat st {};
    if (::fstatat(folder_, kName, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        std::time(nullptr) - st.st_mtime > kStaleSeconds) {
        ::unlinkat(folder_, kName, 0);
        if (take(text)) return;
    }
    const int in = ::openat(folder_, kName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QByteArray other(512, Qt::Uninitialized);
    const ssize_t n = in >= 0 ? ::read(in, other.data(), size_t(other.size())) : -1;
    if (in >= 0) ::close(in);
    other.truncate(n > 0 ? qsizetype(n) : 0);
    otherHolder_ = QString::fromUtf8(other).trimmed();
    if (otherHolder_.isEmpty()) otherHolder_ = QStringLiteral("another station");
}

SharedSaveLock::~SharedSaveLock() {
    if (held_) ::unlinkat(folder_, kName, 0);
}

bool SharedSaveLock::take(const QByteArray& text) {
    const int fd =
        ::openat(folder_, kName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    ::close(fd);
    held_ = written == ssize_t(text.size());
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
