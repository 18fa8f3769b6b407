#pragma once
// The server shares the desktop's mount service (GVfs) has mounted. GVfs keeps them in one
// FUSE file system (fuse.gvfsd-fuse, at $XDG_RUNTIME_DIR/gvfs or /run/user/UID/gvfs) with a
// folder per share, named after its address: "smb-share:port=445,server=nas,share=Music",
// "nfs:host=nas,prefix=%2Fexport%2Fmusic", "afp-volume:host=mac,volume=Media". The mount
// table does not change when a share comes or goes, so the folders are read when asked.
#include <QList>
#include <QString>
#include <optional>

#include "platform/files/Volumes.h"

namespace platform::files {

// The mount table's type of GVfs's FUSE file system.
inline constexpr QLatin1StringView kGvfsFuseType{"fuse.gvfsd-fuse"};

// The volume a GVfs folder of that name under `root` stands for: named after its share
// (the share, the AFP volume, the last folder of the exported path, else the server), with
// the server address it was mounted from when its kind has one. None for a name that is no
// GVfs address.
std::optional<Volume> gvfsShareVolume(const QString& root, const QString& folderName);

// The shares mounted in the GVfs file systems of the mount table, in folder order: only this
// session's ($XDG_RUNTIME_DIR/gvfs) when the table holds it, else every one.
QList<Volume> gvfsShares(const QList<MountEntry>& table);

}  // namespace platform::files
