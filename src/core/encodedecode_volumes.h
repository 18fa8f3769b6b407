#pragma once
// Which volumes and folders volume-wide work may use, and the mounted volume of a path.
#include <QFileInfo>
#include <QString>

namespace encodedecode {

// True when the item exists and is neither a system, snapshot or backup location nor
// (by flag) on a network volume or an optical disc.
bool isAllowedVolume(const QFileInfo& item, bool refuseNetwork, bool refuseOptical);

// The root folder of the mounted volume that the path's "vol" part names, or none (also
// for an empty path). Failures are reported as "encodedecode.isVolumeMounted".
QFileInfo isVolumeMounted(const QString& path);

// Asks for the path's server volume to be mounted. No servers or logins are remembered
// here yet, so it returns false with the explanation that the volume is not mounted.
bool MountServer(const QString& path, QString& explanation);

}  // namespace encodedecode
