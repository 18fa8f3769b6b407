#pragma once
// One spelling of a place on disk. A path that climbs above the root ("/../../home/x"), holds
// "." parts or doubled "/", or leads through a link names the same file as its plain form; kept
// as it is, it is a second name for one file (and a second library record of it).
#include <QString>

namespace platform::files {

// The path made absolute against the current folder, without "." and ".." parts or doubled
// "/"; a ".." at the root stays at the root, as the file system reads it. Nothing on disk is
// looked at, so a link on the way stays.
QString cleanAbsolutePath(const QString& path);

// The path with every link on its way resolved, when the item is there; else its clean
// absolute path.
QString canonicalPathOf(const QString& path);

}  // namespace platform::files
