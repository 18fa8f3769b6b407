/*
 * Takes a file's identity and state from one stat call and compares two such stamps.
 */
#include "platform/files/FileStamp.h"

#include <sys/stat.h>

#include <QFile>

namespace platform::files {

FileStamp FileStamp::of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    FileStamp stamp;
    stamp.device = std::uint64_t(st.st_dev);
    stamp.inode = std::uint64_t(st.st_ino);
    stamp.size = std::int64_t(st.st_size);
    // Widened to 64 bits before multiplying; 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

bool FileStamp::changedInPlace(const FileStamp& now) const {
    // A file renamed over the path has another inode, so it gives false here.
    if (!known() || !now.known() || device != now.device || inode != now.inode) return false;
    return size != now.size || modifiedNs != now.modifiedNs;
}

}  // namespace platform::files
