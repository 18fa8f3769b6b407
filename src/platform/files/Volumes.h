#pragma once
// Mounted volumes and their kinds, read from the mount table.
//
// A volume is what a colon path's first component names: the root file system "/" (its
// name is a setting, rootVolumeName()) and every file system mounted directly inside one
// of the media folders (/media/$USER, /run/media/$USER, /media, /mnt), named after the
// last component of its mount point, which udisks makes from the label, and every server
// share the desktop's mount service (GVfs) holds, named after the share (GvfsShares.h).
// Every other mount belongs to the root volume's name space. Tests install a fake mount table and
// media folders of their own.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::files {

enum class VolumeKind { Local, Remote, Optical, System };

// One line of the mount table.
struct MountEntry {
    QString mountPoint;  // absolute, without a trailing "/" except for the root
    QString fsType;      // as the kernel names it: ext4, vfat, nfs4, fuse.sshfs, iso9660, ...
    QString source;      // the device or server
};

struct Volume {
    QString name;        // the colon path's first component
    QString mountPoint;  // absolute POSIX path
    QString fsType;
    VolumeKind kind = VolumeKind::Local;
    bool isRoot = false;
    // The address a server share was mounted from ("smb://nas/Music"), when known.
    QString serverUrl;
};

// Entries of /proc/self/mountinfo text, in its order (octal escapes such as \040 decoded).
QList<MountEntry> parseMountInfo(const QByteArray& text);

// The current mount table: the fake one when installed, else /proc/self/mountinfo.
QList<MountEntry> mountTable();
// A mount came or went that the mount table may not show (a GVfs share): the volumes are
// read again at the next question.
void noteMountsChanged();
// Installs a fake mount table (std::nullopt goes back to the real one). For tests.
void setFakeMountTableForTesting(std::optional<QList<MountEntry>> table);

// The kind a file system type and mount point stand for.
VolumeKind kindOf(const QString& fsType, const QString& mountPoint);

// The mounted volumes: the root volume first, then the named volumes in mount-table order.
// A name already taken (ignoring case) keeps its first volume.
QList<Volume> mountedVolumes();
// The mounted volume of that name, ignoring case.
std::optional<Volume> volumeNamed(const QString& name);
// The volume whose name space holds the path: the named volume with the longest mount
// point that is a prefix of it, else the root volume. The path is made absolute and clean.
Volume volumeOf(const QString& posixPath);
// The mount-table entry with the longest mount point that holds the path (the real file
// system of the path, which may be a mount inside a volume's name space).
std::optional<MountEntry> mountOf(const QString& posixPath);

// Kind of the file system that holds the path.
bool isOnRemoteVolume(const QString& posixPath);
bool isOnOpticalVolume(const QString& posixPath);

// Name of the root volume "/" (default "Computer").
QString rootVolumeName();
void setRootVolumeName(const QString& name);

// Folders whose direct sub-folders are the mount points of named volumes. The first is
// where a volume that is not mounted would appear.
QStringList mediaRoots();
// Replaces them (an empty list restores the defaults). For tests.
void setMediaRoots(const QStringList& roots);

}  // namespace platform::files
