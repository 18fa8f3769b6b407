/*
 * Mounted volumes are filtered by state and kind first, and the device of each one left is then
 * resolved to its sysfs entry, where a USB ancestor or the disk's removable flag decides.
 */
#include "platform/files/ExternalDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "platform/files/Volumes.h"

namespace platform::files {
namespace {

// The kernel ends the flag with a newline, so "1\n" is trimmed to "1"; a file that cannot be
// opened gives an empty array, which counts as not removable.
QByteArray readFlag(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8).trimmed() : QByteArray();
}

}  // namespace

bool isRemovableOrExternalDevice(const QString& device, const QString& sysRoot) {
    const QString node = QFileInfo(device).canonicalFilePath();
    if (!node.startsWith(QLatin1String("/dev/"))) return false;
    const QString name = QFileInfo(node).fileName();
    // The device's place in the kernel's device tree: the link under class/block.
    const QString entry =
        QFileInfo(sysRoot + QStringLiteral("/class/block/") + name).canonicalFilePath();
    if (entry.isEmpty()) return false;
    // Checked before the flag because many USB hard disks report removable as 0.
    if (entry.contains(QLatin1String("/usb"))) return true;
    // A partition's disk is the folder above it.
    const QString disk =
        QFileInfo::exists(entry + QStringLiteral("/partition")) ? QFileInfo(entry).path() : entry;
    // Only the whole disk has this flag: for .../block/sdb/sdb1 it is read from .../block/sdb.
    return readFlag(disk + QStringLiteral("/removable")) == "1";
}

QStringList externalVolumeRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly() || volume.isRoot())
            continue;
        const QString root = volume.rootPath();
        const VolumeKind kind = kindOf(QString::fromUtf8(volume.fileSystemType()), root);
        if (kind != VolumeKind::Local) continue;
        if (!isRemovableOrExternalDevice(QString::fromUtf8(volume.device()))) continue;
        roots << root;
    }
    return roots;
}

}  // namespace platform::files
