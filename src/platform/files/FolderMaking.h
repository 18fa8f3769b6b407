#pragma once
// The folders the program makes: each one rwxr-xr-x whatever the umask, as the program
// promises. Folders that exist already keep their modes.
#include <sys/types.h>

#include <QString>

namespace platform {

inline constexpr mode_t kFolderMode = 0755;

// Makes `path` and each missing folder above it, each made rwxr-xr-x; true when `path` is a
// folder afterwards (also when it was one before).
bool makeFolders(const QString& path);

}  // namespace platform
