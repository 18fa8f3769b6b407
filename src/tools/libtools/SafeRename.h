#pragma once
// Renaming a file in its folder without ever replacing another file: the rename fails when
// the new name is taken (also by a name differing only in letter case on a file system that
// tells them apart). On failure both names stay as they were.
#include <QString>

namespace saferename {

// Renames `fromPath` to `toPath` (POSIX paths); false with a reason in `error` when the
// target exists or the rename failed.
bool renameNoReplace(const QString& fromPath, const QString& toPath, QString* error = nullptr);

}  // namespace saferename
