/*
 * Translates paths in both directions by swapping the volume name for its mount point and
 * exchanging ":" and "/" inside each name. Both ways split the path into components before
 * exchanging characters, since a separator could not be told from an exchanged character
 * afterwards. The two functions that return POSIX paths differ only in how they place the first
 * component, and share joinBelow() for the rest.
 */
#include "platform/files/ColonPath.h"

#include <QDir>
#include <QStringList>

#include "platform/files/CanonicalPath.h"
#include "platform/files/Volumes.h"

namespace platform::files {
namespace {

// POSIX path below `base` of the colon path's components after the first.
QString joinBelow(QString base, const QStringList& parts) {
    // Starts at 1 because the caller has already turned the volume component into `base`. With
    // base "/media/Disk", "Disk:Music:a/b.wav" gives "/media/Disk/Music/a:b.wav".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].isEmpty()) continue;  // the final ":" of a folder
        QString name = parts[i];
        name.replace(QLatin1Char('/'), QLatin1Char(':'));
        // The root base already ends in "/", and a second one would double it.
        if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
        base += name;
    }
    return base;
}

QString asPosixName(QString name) {
    name.replace(QLatin1Char('/'), QLatin1Char(':'));
    return name;
}

}  // namespace

QString colonPathOf(const QString& posixPath, bool isFolder) {
    const QString path = cleanAbsolutePath(posixPath);
    const Volume volume = volumeOf(path);
    // Cuts the mount point and its slash: for "/media/Disk/Music" on "/media/Disk", mid(12) leaves
    // "Music". For the mount point itself nothing is left, and the text is just "Disk:".
    const QString rest = volume.isRoot ? path.mid(1) : path.mid(volume.mountPoint.size() + 1);

    QString text = volume.name + QLatin1Char(':');
    bool first = true;
    for (QString name : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        name.replace(QLatin1Char(':'), QLatin1Char('/'));
        if (!first) text += QLatin1Char(':');
        text += name;
        first = false;
    }
    if (isFolder && !text.endsWith(QLatin1Char(':'))) text += QLatin1Char(':');
    return text;
}

std::optional<QString> posixPathOf(const QString& colonPath) {
    const QStringList parts = colonPath.split(QLatin1Char(':'));
    // Splitting an empty text yields one empty part, so the second test catches it as well as a
    // leading ":".
    if (parts.isEmpty() || parts.first().isEmpty()) return std::nullopt;
    const QString& name = parts.first();
    // The root volume's name is tried first, so it wins over a mounted volume of the same name.
    if (name.compare(rootVolumeName(), Qt::CaseInsensitive) == 0)
        return joinBelow(QStringLiteral("/"), parts);
    if (const auto volume = volumeNamed(name)) return joinBelow(volume->mountPoint, parts);
    return joinBelow(QLatin1Char('/') + asPosixName(name), parts);
}

std::optional<QString> posixPathInMediaRoot(const QString& colonPath) {
    const QStringList parts = colonPath.split(QLatin1Char(':'));
    if (parts.isEmpty() || parts.first().isEmpty()) return std::nullopt;
    const QStringList roots = mediaRoots();
    const QString base = roots.isEmpty() ? QStringLiteral("/media") : roots.first();
    // Neither the root volume's name nor the mounted volumes are consulted here.
    return joinBelow(base + QLatin1Char('/') + asPosixName(parts.first()), parts);
}

}  // namespace platform::files
