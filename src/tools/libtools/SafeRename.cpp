#include "tools/libtools/SafeRename.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace saferename {

namespace {

bool fail(QString* error, int code) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

}  // namespace

bool renameNoReplace(const QString& fromPath, const QString& toPath, QString* error) {
    const QByteArray from = QFile::encodeName(fromPath);
    const QByteArray to = QFile::encodeName(toPath);
#ifdef SYS_renameat2
    if (::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(),
                  RENAME_NOREPLACE) == 0)
        return true;
    if (errno != ENOSYS && errno != EINVAL) return fail(error, errno);
#endif
    // A file system without the no-replace rename: a hard link fails on an existing name,
    // and the old name goes only once the new one holds the file.
    if (::link(from.constData(), to.constData()) != 0) return fail(error, errno);
    if (::unlink(from.constData()) != 0) {
        const int code = errno;
        ::unlink(to.constData());
        return fail(error, code);
    }
    return true;
}

}  // namespace saferename
