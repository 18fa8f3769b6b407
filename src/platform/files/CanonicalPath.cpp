#include "platform/files/CanonicalPath.h"

#include <QDir>
#include <QFileInfo>

namespace platform::files {

QString cleanAbsolutePath(const QString& path) {
    if (path.isEmpty()) return {};
    QString clean =
        QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    // cleanPath keeps the ".." parts that climb above the root; the root is its own parent.
    while (clean.startsWith(QLatin1String("/..")) &&
           (clean.size() == 3 || clean.at(3) == QLatin1Char('/')))
        clean.remove(0, 3);
    return clean.isEmpty() ? QStringLiteral("/") : clean;
}

QString canonicalPathOf(const QString& path) {
    const QString clean = cleanAbsolutePath(path);
    if (clean.isEmpty()) return {};
    const QString resolved = QFileInfo(clean).canonicalFilePath();
    return resolved.isEmpty() ? clean : resolved;
}

}  // namespace platform::files
