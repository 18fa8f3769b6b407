#pragma once
// Renaming a file without ever replacing another: the rename is refused when anything stands
// under the new name, compared exactly (on Linux "Song.mp3" and "song.mp3" are two files),
// and the test and the rename are one step of the kernel's (renameat2 with RENAME_NOREPLACE),
// so no file that appears between a look-up and the rename is lost. Where the file system
// has no such rename, a hard link to the new name and the removal of the old one serve, which
// fail just as safely when the name is taken.
#include <QString>

namespace platform {

enum class RenameOutcome {
    Renamed,  // the file now has the new name
    Taken,    // something stands under the new name; nothing changed
    Failed,   // the system refused (permissions, a missing file, ...); nothing changed
};

struct RenameResult {
    RenameOutcome outcome = RenameOutcome::Failed;
    int code = 0;     // the system's error number when not renamed
    QString message;  // what failed and why, for the operator
};

RenameResult renameNoReplace(const QString& from, const QString& to);

}  // namespace platform
