/*
 * The kernel's one-step rename is tried first, and a link followed by an unlink serves only when
 * that is unavailable. Neither road overwrites an existing target, and errors of both pass through
 * failed(), which tells a taken name from other failures.
 */
#include "platform/files/FileRenaming.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace platform {

namespace {

int renameat2NoReplace(const QByteArray& from, const QByteArray& to) {
#ifdef SYS_renameat2
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD,
                                      to.constData(), RENAME_NOREPLACE));
#else
    // Answers like a kernel without the call, so renameNoReplace goes on to the link road.
    errno = ENOSYS;
    return -1;
#endif
}

RenameResult failed(int code, const QString& from, const QString& to) {
    RenameResult r;
    r.outcome = code == EEXIST ? RenameOutcome::Taken : RenameOutcome::Failed;
    r.code = code;
    r.message = QStringLiteral("renaming %1 to %2: %3")
                    .arg(from, to, QString::fromLocal8Bit(std::strerror(code)));
    return r;
}

}  // namespace

RenameResult renameNoReplace(const QString& from, const QString& to) {
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    if (renameat2NoReplace(a, b) == 0) return {RenameOutcome::Renamed, 0, {}};
    const int code = errno;
    // Only a file system without the flag (or an old kernel) takes the link road.
    if (code != EINVAL && code != ENOSYS) return failed(code, from, to);
    // link() refuses an existing name with EEXIST, which failed() reports as Taken. Until the
    // unlink below, both names lead to the same file.
    if (::link(a.constData(), b.constData()) != 0) return failed(errno, from, to);
    if (::unlink(a.constData()) != 0) {
        // Saved first, since the clean-up unlink may overwrite errno.
        const int unlinkCode = errno;
        ::unlink(b.constData());  // the new name goes again: the file keeps its one name
        return failed(unlinkCode, from, to);
    }
    return {RenameOutcome::Renamed, 0, {}};
}

}  // namespace platform
