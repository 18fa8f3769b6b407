/*
 * Thin wrappers over QSysInfo that keep no state; only the host name has a fallback.
 */
#include "platform/system/MachineIdentity.h"

#include <QSysInfo>

namespace platform {

QString computerName() {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

QByteArray machineId() { return QSysInfo::machineUniqueId(); }

}  // namespace platform
