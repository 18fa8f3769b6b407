/*
 * Builds a file name carrying a digest of this machine's identity, taken from the system's ID
 * files or, when they give nothing, from a network interface; the digest is worked out on the
 * first request and then reused.
 */
#include "playlists/backup/MachineIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkInterface>

namespace machineidentity {

namespace {

QString machineIdFile() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly)) continue;
        // Trimming drops the newline, which would otherwise change the digest; a blank first line
        // counts as no ID, so the next path is tried.
        const QString id = QString::fromLatin1(file.readLine(256)).trimmed();
        if (!id.isEmpty()) return id;
    }
    return {};
}

QString hardwareAddress() {
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // An interface with no address, or only zeros, is passed over; "0a:1b" would come out as
        // "0A1B".
        QString hex = interface.hardwareAddress();
        hex.remove(QLatin1Char(':'));
        if (!hex.isEmpty() && hex != QStringLiteral("000000000000")) return hex.toUpper();
    }
    return {};
}

}  // namespace

QString identityText() {
    const QString id = machineIdFile();
    return id.isEmpty() ? hardwareAddress() : id;
}

QString digest(const QString& identity) {
    return QString::fromLatin1(
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString fileName(const QString& base) {
    // The identity does not change while the program runs.
    static const QString machine = digest(identityText());
    // Only the digest is kept between calls, so different bases can share it.
    return base + QLatin1Char(' ') + machine;
}

}  // namespace machineidentity
