#include "core/encodedecode_volumes.h"

#include <QStringList>
#include <array>

#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "platform/files/Volumes.h"

namespace encodedecode {
namespace {

// Locations the operating system, the network and backup systems mount beside the user's
// own disks: refused when the whole path equals one of the first, or contains one of the
// second (both ignoring case).
const std::array<const char*, 12> kRefusedPaths = {"/net",
                                                   "/VM",
                                                   "/Preboot",
                                                   "/xART",
                                                   "/iSCPreboot",
                                                   "/Hardware",
                                                   "/home",
                                                   "/GoogleUpdater",
                                                   "/System/Volumes/Data/home",
                                                   "/Network",
                                                   "/automount",
                                                   "/Volumes/Recovery"};
const std::array<const char*, 10> kRefusedFragments = {
    "/private/var/", "/System/Volumes/", "Backup of",       "Backups of", "Time Machine",
    "Time Capsule",  ".timemachine",     ".localsnapshots", "@snap-",     "MobileBackups"};

}  // namespace

bool isAllowedVolume(const QFileInfo& item, bool refuseNetwork, bool refuseOptical) {
    if (isNone(item) || !QFileInfo::exists(item.absoluteFilePath())) return false;
    const QString path = item.absoluteFilePath();
    for (const char* refused : kRefusedPaths)
        if (path.compare(QLatin1String(refused), Qt::CaseInsensitive) == 0) return false;
    for (const char* fragment : kRefusedFragments)
        if (path.contains(QLatin1String(fragment), Qt::CaseInsensitive)) return false;
    if (refuseNetwork && platform::files::isOnRemoteVolume(path)) return false;
    if (refuseOptical && platform::files::isOnOpticalVolume(path)) return false;
    return true;
}

QFileInfo isVolumeMounted(const QString& path) {
    try {
        if (path.isEmpty()) return {};
        const QString name = pathPart(path, QStringLiteral("vol"));
        if (name.isEmpty()) return {};
        if (name.compare(platform::files::rootVolumeName(), Qt::CaseInsensitive) == 0)
            return QFileInfo(QStringLiteral("/"));
        if (const auto volume = platform::files::volumeNamed(name))
            return QFileInfo(volume->mountPoint);
        return {};
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("encodedecode.isVolumeMounted"), &e, false);
        return {};
    }
}

bool MountServer(const QString& path, QString& explanation) {
    const QString name = pathPart(path, QStringLiteral("vol"));
    explanation = QStringLiteral(
                      "The external volume \u201C%1\u201D is not mounted. Adding its login to the "
                      "keyring lets Kelvara mount it next time.")
                      .arg(name);
    return false;
}

}  // namespace encodedecode
