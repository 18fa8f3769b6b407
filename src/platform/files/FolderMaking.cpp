#include "platform/files/FolderMaking.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

namespace platform {

namespace {

bool isFolder(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder just made gets its mode through a handle of its own: a link put under its
// name meanwhile is not followed.
void setFolderMode(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    ::fchmod(fd, kFolderMode);
    ::close(fd);
}

}  // namespace

bool makeFolders(const QString& path) {
    if (path.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (isFolder(QFile::encodeName(clean))) return true;
    QString partial;
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        partial += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(partial);
        if (isFolder(native)) continue;
        if (::mkdir(native.constData(), kFolderMode) == 0) {
            setFolderMode(native);
        } else if (errno != EEXIST || !isFolder(native)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
