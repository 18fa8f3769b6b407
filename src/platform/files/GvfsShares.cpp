/*
 * Turns the folder names in GVfs mounts into Volume entries. gvfsShares picks the mounts to look
 * in and lists their folders; gvfsShareVolume splits each name into a kind and decoded fields,
 * from which it builds the display name and, for the kinds it knows, a server address. Names that
 * do not parse are passed over without an error.
 */
#include "platform/files/GvfsShares.h"

#include <QDir>
#include <QHash>
#include <QUrl>
#include <algorithm>

namespace platform::files {
namespace {

// "key=value,key=value" after the kind, each value percent-encoded.
QHash<QString, QString> addressFields(const QString& text) {
    QHash<QString, QString> fields;
    // The text is split before the values are decoded, so an encoded comma (%2C) stays inside its
    // value. A pair without a key or "=" is skipped, and a repeated key keeps its last value.
    for (const QString& pair : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals <= 0) continue;
        fields.insert(pair.left(equals), QUrl::fromPercentEncoding(pair.mid(equals + 1).toUtf8()));
    }
    return fields;
}

QString hostWithPort(const QHash<QString, QString>& fields) {
    // "server" wins over "host" when both are present. With port 445 the server "nas" becomes
    // "nas:445"; without a host the port is dropped and the result stays empty.
    QString host = fields.value(QStringLiteral("server"), fields.value(QStringLiteral("host")));
    const QString port = fields.value(QStringLiteral("port"));
    if (!host.isEmpty() && !port.isEmpty()) host += u':' + port;
    return host;
}

// This session's GVfs folder: its shares are the ones this desktop mounted. Other sessions'
// folders (another login, another desktop of the same user) stand in the mount table too, and
// their shares may carry the same names.
QString sessionGvfsFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Cleaned so that a trailing or doubled slash in the variable does not spoil the exact
    // comparison with the mount point.
    return runtime.isEmpty() ? QString() : QDir::cleanPath(runtime + QStringLiteral("/gvfs"));
}

}  // namespace

std::optional<Volume> gvfsShareVolume(const QString& root, const QString& folderName) {
    const qsizetype colon = folderName.indexOf(u':');
    // A name with no colon, or with nothing before it, has no kind and is no address.
    if (colon <= 0) return std::nullopt;
    const QString kind = folderName.left(colon);
    const QHash<QString, QString> fields = addressFields(folderName.mid(colon + 1));
    const QString host = hostWithPort(fields);
    if (host.isEmpty()) return std::nullopt;
    Volume v;
    v.mountPoint = QDir(root).filePath(folderName);
    v.fsType = kGvfsFuseType;
    v.kind = VolumeKind::Remote;
    const QString prefix = fields.value(QStringLiteral("prefix"));
    if (kind == QLatin1String("smb-share")) {
        v.name = fields.value(QStringLiteral("share"));
        v.serverUrl = QStringLiteral("smb://") + host + u'/' + v.name;
    } else if (kind == QLatin1String("afp-volume")) {
        v.name = fields.value(QStringLiteral("volume"));
        v.serverUrl = QStringLiteral("afp://") + host + u'/' + v.name;
    } else if (kind == QLatin1String("nfs")) {
        v.name = prefix.section(u'/', -1, -1, QString::SectionSkipEmpty);
        v.serverUrl = QStringLiteral("nfs://") + host + prefix;
    } else {
        // Other kinds still get a volume, but their serverUrl stays unset.
        v.name = prefix.section(u'/', -1, -1, QString::SectionSkipEmpty);
    }
    if (v.name.isEmpty()) v.name = host;
    // Done after serverUrl is built, so the address keeps the share's real spelling: "A:B" is
    // shown as "A/B".
    v.name.replace(u':', u'/');  // a colon path's separator cannot stand in a name
    return v;
}

QList<Volume> gvfsShares(const QList<MountEntry>& table) {
    const QString own = sessionGvfsFolder();
    // When the runtime variable is unset or this session's folder is not mounted, this is false
    // and the loop below takes every GVfs mount.
    const bool ownMounted = std::any_of(table.begin(), table.end(), [&](const MountEntry& e) {
        return e.fsType == kGvfsFuseType && e.mountPoint == own;
    });
    QList<Volume> shares;
    for (const MountEntry& e : table) {
        if (e.fsType != kGvfsFuseType) continue;
        if (ownMounted && e.mountPoint != own) continue;
        const QStringList folders =
            QDir(e.mountPoint).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
        for (const QString& folder : folders)
            if (const auto v = gvfsShareVolume(e.mountPoint, folder)) shares << *v;
    }
    return shares;
}

}  // namespace platform::files
