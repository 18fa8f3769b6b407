#pragma once
// What a file on disk is at one moment: which file it is (its device and inode) and what it
// holds as far as the system tells without reading it (its size and modification time). A
// player that opened a file holds it open: a file renamed over it, or deleted, leaves the
// player on the file it opened, while a file written over or cut in place changes under it.
#include <QString>
#include <cstdint>

namespace platform::files {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // the modification time, in nanoseconds since the epoch

    // The file at `path` (symbolic links followed); none (inode 0) when it cannot be read.
    static FileStamp of(const QString& path);
    bool known() const { return inode != 0; }
    // `now` is the same file holding other data than when this stamp was taken: it was
    // written over or cut in place. False when either stamp is unknown or names another file.
    bool changedInPlace(const FileStamp& now) const;
};

}  // namespace platform::files
