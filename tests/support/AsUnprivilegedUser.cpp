#include "support/AsUnprivilegedUser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The C library's set*id functions change every thread of the process; the system calls
// themselves change only the calling thread, which is what keeps the rest of the test
// (the audio engine's threads, the reporter) as it was.
bool setThreadGroups(const std::vector<gid_t>& groups) {
    return ::syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}
bool setThreadGid(gid_t real, gid_t effective, gid_t saved) {
    return ::syscall(SYS_setresgid, real, effective, saved) == 0;
}
bool setThreadUid(uid_t real, uid_t effective, uid_t saved) {
    return ::syscall(SYS_setresuid, real, effective, saved) == 0;
}

struct Nobody {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

Nobody nobody() {
    Nobody n;
    if (const passwd* pw = ::getpwnam("nobody")) {
        n.uid = pw->pw_uid;
        n.gid = pw->pw_gid;
    }
    return n;
}

}  // namespace

AsUnprivilegedUser::AsUnprivilegedUser() : wasRoot_(::geteuid() == 0) {
    if (!wasRoot_) return;
    const int count = ::getgroups(0, nullptr);
    groups_.resize(count > 0 ? static_cast<size_t>(count) : 0);
    if (count > 0) ::getgroups(count, groups_.data());
    // The saved IDs stay root's, which is what lets the destructor switch back.
    const Nobody user = nobody();
    dropped_ = setThreadGroups({}) && setThreadGid(user.gid, user.gid, 0) &&
               setThreadUid(user.uid, user.uid, 0);
}

AsUnprivilegedUser::~AsUnprivilegedUser() {
    if (!wasRoot_) return;
    setThreadUid(0, 0, 0);
    setThreadGid(0, 0, 0);
    setThreadGroups(groups_);
}

bool AsUnprivilegedUser::openToOthers(const QString& folder) {
    const QString own = QFileInfo(folder).absoluteFilePath();
    struct stat st {};
    if (::stat(QFile::encodeName(own).constData(), &st) != 0) return false;
    ::chmod(QFile::encodeName(own).constData(), (st.st_mode & 07777) | S_IXOTH);
    for (QDir dir(own); dir.cdUp();) {
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &st) != 0 ||
            !(st.st_mode & S_IXOTH))
            return false;
        if (dir.isRoot()) break;
    }
    return true;
}
