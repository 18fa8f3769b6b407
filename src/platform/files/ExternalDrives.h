#pragma once
// The drives a program may keep spinning: mounted volumes of removable or externally
// attached disks (USB, or a disk the kernel marks removable), as the kernel's block devices
// in sysfs tell them. The root file system, network and optical volumes, and virtual file
// systems are never among them.
#include <QString>
#include <QStringList>

namespace platform::files {

// True when the block device (a /dev path, links followed) is a removable disk or one
// attached through USB, or a partition of one. `sysRoot` is where sysfs is mounted (tests
// give a tree of their own).
bool isRemovableOrExternalDevice(const QString& device,
                                 const QString& sysRoot = QStringLiteral("/sys"));

// The root folders of the mounted volumes of removable or external drives that are ready
// and writable, in the order the system lists them.
QStringList externalVolumeRoots();

}  // namespace platform::files
