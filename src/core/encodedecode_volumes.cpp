#include "core/encodedecode_volumes.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <array>
#include <optional>

#include "core/ServerVolumeMounter.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "platform/files/Volumes.h"
#include "platform/secrets/SecretStore.h"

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

QMutex urlsMutex;
QHash<QString, QString>& rememberedURLs() {
    static QHash<QString, QString> urls;
    return urls;
}

struct Login {
    QString account, password;
};

// The keyring's login for the server: "account:password" (split at the first ":").
std::optional<Login> keyringLogin(const QString& server) {
    platform::SecretStore store;
    const std::optional<QByteArray> secret =
        store.lookup({{QStringLiteral("application"), QStringLiteral("kelvara")},
                      {QStringLiteral("purpose"), QStringLiteral("server-volume")},
                      {QStringLiteral("server"), server.toLower()}});
    if (!secret) return std::nullopt;
    const QString text = QString::fromUtf8(*secret);
    const qsizetype colon = text.indexOf(u':');
    Login login{colon < 0 ? text : text.left(colon), colon < 0 ? QString() : text.mid(colon + 1)};
    if (login.account.isEmpty()) return std::nullopt;
    return login;
}

}  // namespace

QString rememberedServerURL(const QString& volumeName) {
    QMutexLocker lock(&urlsMutex);
    return rememberedURLs().value(volumeName.toLower());
}

void rememberServerURL(const QString& volumeName, const QString& url) {
    QMutexLocker lock(&urlsMutex);
    rememberedURLs().insert(volumeName.toLower(), url);
}

QString serverURLOfMount(const QString& fsType, const QString& source) {
    const QString type = fsType.toLower();
    if ((type == QLatin1String("cifs") || type == QLatin1String("smb3") ||
         type == QLatin1String("smbfs")) &&
        source.startsWith(QLatin1String("//")))
        return QStringLiteral("smb:") + source;
    if (type.startsWith(QLatin1String("nfs")) && source.contains(QLatin1String(":/")))
        return QStringLiteral("nfs://") + source.section(u':', 0, 0) + source.section(u':', 1);
    return {};
}

QString serverOfURL(const QString& url) {
    const qsizetype at = url.indexOf(u'@');
    if (at >= 0) return url.mid(at + 1).section(u'/', 0, 0);
    const qsizetype slashes = url.indexOf(QLatin1String("//"));
    if (slashes >= 0) return url.mid(slashes + 2).section(u'/', 0, 0);
    return url;
}

QString shareOfURL(const QString& url, const QString& volumeName) {
    const qsizetype slashes = url.indexOf(QLatin1String("//"));
    if (slashes >= 0) {
        const qsizetype slash = url.indexOf(u'/', slashes + 2);
        if (slash >= 0 && slash + 1 < url.size()) return url.mid(slash + 1);
    }
    return url.isEmpty() ? volumeName : url;
}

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
        if (const auto volume = platform::files::volumeNamed(name)) {
            if (!volume->serverUrl.isEmpty()) {
                rememberServerURL(name, volume->serverUrl);
            } else if (const auto entry = platform::files::mountOf(volume->mountPoint)) {
                const QString url = serverURLOfMount(entry->fsType, entry->source);
                if (!url.isEmpty()) rememberServerURL(name, url);
            }
            return QFileInfo(volume->mountPoint);
        }
        return {};
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("encodedecode.isVolumeMounted"), &e, false);
        return {};
    }
}

bool MountServer(const QString& path, QString& explanation) {
    const QString name = pathPart(path, QStringLiteral("vol"));
    const QString url = rememberedServerURL(name);
    const QString server = serverOfURL(url);
    const QString share = shareOfURL(url, name);
    const std::optional<Login> login = url.isEmpty() ? std::nullopt : keyringLogin(server);
    if (!login) {
        explanation = QStringLiteral(
                          "The external volume \u201C%1\u201D is not currently mounted.\r\rIf "
                          "this is on a server, and you add the login to your keyring, Kelvara "
                          "will try to mount it next time.")
                          .arg(share);
        return false;
    }
    if (login->password.isEmpty()) {
        explanation = QStringLiteral(
                          "The password for the network volume \u201C%1\u201D was not found in "
                          "your keyring.")
                          .arg(share);
        return false;
    }
    // SMB, or AFP for a server announced as "._afpovertcp" (which Linux cannot mount: the
    // mount service then says so).
    const QString scheme = server.contains(QLatin1String("._afpovertcp"), Qt::CaseInsensitive)
                               ? QStringLiteral("afp")
                               : QStringLiteral("smb");
    const QString mountURL = scheme + QStringLiteral("://") + server + u'/' + share;
    QString error;
    if (Seam<ServerVolumeMounter>::get().mount(mountURL, login->account, login->password, &error) !=
        ServerVolumeMounter::Result::Failed)
        return true;
    explanation = QStringLiteral(
                      "An error occured attempting to mount the volume \u201C%1\u201D located on "
                      "server \u201C%2\u201D.\r\r%3")
                      .arg(share, server, error);
    return false;
}

}  // namespace encodedecode
