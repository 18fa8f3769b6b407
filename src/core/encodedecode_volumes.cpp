#include "core/encodedecode_volumes.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <array>
#include <optional>

#include "core/CatchAll.h"
#include "core/ServerVolumeMounter.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_errors.h"
#include "core/encodedecode_paths.h"
#include "core/encodedecode_settings.h"
#include "core/encodedecode_state.h"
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

// The addresses seen in this run, by volume name in small letters; `storedIn` the user
// defaults whose setting holds the address too.
struct SeenAddress {
    QString url;
    const ZuPreferences* storedIn = nullptr;
};
QMutex urlsMutex;
QHash<QString, SeenAddress>& rememberedURLs() {
    static QHash<QString, SeenAddress> urls;
    return urls;
}

constexpr qsizetype kMostStoredAddresses = 50;

// The setting's lines, volume name to address, newest first.
QList<QPair<QString, QString>> storedAddresses() {
    QList<QPair<QString, QString>> out;
    const QString text = resRead(SettingsIds::ServerVolumeAddresses);
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0 && tab + 1 < line.size()) out.append({line.left(tab), line.mid(tab + 1)});
    }
    return out;
}

// An address as it may be kept: without the account (or password) of a "user@" part; the
// keyring holds the login.
QString withoutLogin(const QString& url) {
    const qsizetype slashes = url.indexOf(QLatin1String("//"));
    if (slashes < 0) return url;
    const qsizetype hostStart = slashes + 2;
    qsizetype hostEnd = url.indexOf(u'/', hostStart);
    if (hostEnd < 0) hostEnd = url.size();
    const qsizetype at = url.lastIndexOf(u'@', hostEnd - 1);
    if (at < hostStart) return url;
    return url.left(hostStart) + url.mid(at + 1);
}

// Keeps the address in the user defaults, so that a volume that is missing at a later start
// can be mounted again. Written only when it changed. Worker threads reach here too (a
// track's volume looked up): the lock spans the read, the edit and the write, so that an
// address stored at the same time by another thread is not written over.
QMutex storedAddressesMutex;
void storeAddress(const QString& name, const QString& url) {
    QMutexLocker lock(&storedAddressesMutex);
    QList<QPair<QString, QString>> entries = storedAddresses();
    if (!entries.isEmpty() && entries.front().first == name && entries.front().second == url)
        return;
    entries.removeIf([&](const QPair<QString, QString>& e) { return e.first == name; });
    entries.prepend({name, url});
    while (entries.size() > kMostStoredAddresses) entries.removeLast();
    QStringList lines;
    for (const auto& [volume, address] : entries) lines << volume + u'\t' + address;
    resWrite(lines.join(u'\n'), SettingsIds::ServerVolumeAddresses, QFileInfo(), true);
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
    const QString name = volumeName.toLower();
    // With the user defaults open, what they hold counts: the address of an earlier run.
    if (ZuPrefs() != nullptr) {
        for (const auto& [volume, url] : storedAddresses())
            if (volume == name) return url;
        return {};
    }
    QMutexLocker lock(&urlsMutex);
    return rememberedURLs().value(name).url;
}

void rememberServerURL(const QString& volumeName, const QString& url) {
    const QString name = volumeName.toLower();
    const QString kept = withoutLogin(url);
    const ZuPreferences* prefs = ZuPrefs();
    {
        QMutexLocker lock(&urlsMutex);
        SeenAddress& seen = rememberedURLs()[name];
        // A volume looked up again and again (its tracks) costs no settings work after the
        // first time in the run.
        if (seen.url == kept && seen.storedIn == prefs) return;
        seen.url = kept;
        seen.storedIn = nullptr;
    }
    if (prefs == nullptr) return;
    storeAddress(name, kept);
    QMutexLocker lock(&urlsMutex);
    SeenAddress& seen = rememberedURLs()[name];
    if (seen.url == kept) seen.storedIn = prefs;
}

void forgetSeenServerURLs() {
    QMutexLocker lock(&urlsMutex);
    rememberedURLs().clear();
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
    if (url.isEmpty()) {
        // Never seen mounted: there is no server to ask, whatever the keyring holds.
        explanation =
            QStringLiteral(
                "The external volume \u201C%1\u201D is not currently mounted.\r\rKelvara has "
                "not seen it mounted, so it does not know its server. If it is on a server, "
                "mount it once before Kelvara starts and add its login to your keyring: Kelvara "
                "will then mount it by itself when it is missing.")
                .arg(share);
        return false;
    }
    const std::optional<Login> login = keyringLogin(server);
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

void MountServerInBackground(const QString& path) {
    static QSet<QString> asking;  // main thread only
    const QString name = pathPart(path, QStringLiteral("vol")).toLower();
    if (name.isEmpty() || asking.contains(name)) return;
    asking.insert(name);
    QThreadPool::globalInstance()->start([path, name] {
        catchAll("encodedecode.MountServer", [&] {
            QString ignored;
            MountServer(path, ignored);
        });
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [name] { asking.remove(name); }, Qt::QueuedConnection);
    });
}

}  // namespace encodedecode
