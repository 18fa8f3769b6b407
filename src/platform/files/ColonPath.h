#pragma once
// The one mapping between colon paths and POSIX paths.
//
// A colon path is the volume's name (see Volumes.h), then each folder below the volume's
// mount point, then the file's name, joined by ":". A ":" inside a POSIX name is written
// "/" in the colon path and back. A folder's colon path ends with ":".
#include <QString>
#include <optional>

namespace platform::files {

// Colon path of a POSIX path, made absolute and clean as cleanAbsolutePath makes it (no link
// is resolved). isFolder appends the final ":" unless the text already ends with one.
QString colonPathOf(const QString& posixPath, bool isFolder);

// POSIX path of a colon path. The first component names the volume: the root volume's
// name gives "/", a mounted volume its mount point; any other name is read as a folder of
// the root ("/Name/..."). std::nullopt for a text that is not an absolute colon path
// (empty, or an empty first component).
std::optional<QString> posixPathOf(const QString& colonPath);

// POSIX path of the colon path with its first component read as a volume that would be
// mounted in the first media folder (the place a volume of that name appears when mounted).
std::optional<QString> posixPathInMediaRoot(const QString& colonPath);

}  // namespace platform::files
