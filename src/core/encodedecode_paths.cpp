#include "core/encodedecode_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <stdexcept>

#include "core/encodedecode_errors.h"
#include "core/encodedecode_state.h"
#include "platform/files/CanonicalPath.h"
#include "platform/files/ColonPath.h"
#include "platform/files/FolderMaking.h"
#include "platform/files/Volumes.h"

namespace encodedecode {
namespace {

// Stands for " / " while a path text is split, so that a slash between spaces inside a
// name is never taken for a separator.
const QString kSlashSentinel = QStringLiteral("\U0001F4A9=\U0001F4A9");

QString applicationFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty()) throw std::runtime_error("no application folder");
    return QFileInfo(target).absolutePath();
}

QString volOrFile(const QString& text, bool wantVol) {
    QString t = text;
    t.replace(QStringLiteral(" / "), kSlashSentinel);
    QString part;
    if (t.contains(QStringLiteral("://"))) {
        const QStringList fields = t.split(QStringLiteral("://"));
        part = wantVol ? fields.value(0) : fields.value(1);
    } else {
        const QChar sep = t.count(QLatin1Char('/')) > t.count(QLatin1Char(':')) ? QLatin1Char('/')
                                                                                : QLatin1Char(':');
        const QStringList fields = t.split(sep);
        part = wantVol ? fields.first() : fields.last();
    }
    part.replace(kSlashSentinel, QStringLiteral(" / "));
    return part;
}

QString extPart(const QString& text) {
    // Only the last component counts: a "." in a folder name is no extension.
    const qsizetype lastSep =
        std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char(':')));
    const QString component = text.mid(lastSep + 1);
    const qsizetype dot = component.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {};
    const QString ext = component.mid(dot + 1);
    if (ext.isEmpty() || ext.size() > 10 || ext.contains(QLatin1Char(' '))) return {};
    const QChar first = ext.at(0).toUpper();
    if (first < QLatin1Char('A') || first > QLatin1Char('Z')) return {};
    return ext;
}

}  // namespace

QString ClassicPath(const QFileInfo& file) {
    if (isNone(file)) return {};
    const QString posix = file.absoluteFilePath();
    return platform::files::colonPathOf(posix, QFileInfo(posix).isDir());
}

QFileInfo CanonicalItem(const QFileInfo& file) {
    if (isNone(file)) return {};
    return QFileInfo(platform::files::canonicalPathOf(file.absoluteFilePath()));
}

QFileInfo ZuGetFolderItem(const QString& path) {
    if (path.isEmpty()) {
        try {
            return QFileInfo(applicationFolder());
        } catch (const std::exception& e) {
            ReportError(QStringLiteral("encodedecode.ZuGetFolderItem"), &e, false);
            return {};
        }
    }
    if (path.left(7).compare(QLatin1String("file://"), Qt::CaseInsensitive) == 0) {
        // QUrl wants the scheme in lower case to read a local file.
        QUrl url(QStringLiteral("file://") + path.mid(7));
        // "file://localhost/..." (as other programs write) names this machine's file; a
        // QUrl keeps the host and would give "//localhost/...".
        if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            url.setHost(QString());
        // A file on another host is no file of this machine.
        if (!url.isValid() || !url.host().isEmpty()) return {};
        const QString local = url.toLocalFile();
        return local.isEmpty() ? QFileInfo() : QFileInfo(local);
    }
    if (path.startsWith(QLatin1Char('~'))) return QFileInfo(QDir::homePath() + path.mid(1));
    if (path.startsWith(QLatin1Char('/'))) return QFileInfo(path);

    try {
        const auto posix = platform::files::posixPathOf(path);
        if (!posix) return {};
        QFileInfo item(*posix);
        if (item.exists()) return item;
        const QString volume = path.section(QLatin1Char(':'), 0, 0);
        if (volume.compare(platform::files::rootVolumeName(), Qt::CaseInsensitive) == 0)
            return item;
        const auto retry = platform::files::posixPathInMediaRoot(path);
        return retry ? QFileInfo(*retry) : QFileInfo();
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("encodedecode.ZuGetFolderItem"), &e, false);
        return {};
    }
}

QString pathPart(const QString& text, const QString& key) {
    if (key.compare(QLatin1String("vol"), Qt::CaseInsensitive) == 0) return volOrFile(text, true);
    if (key.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) return volOrFile(text, false);
    if (key.compare(QLatin1String("ext"), Qt::CaseInsensitive) == 0) return extPart(text);
    if (key.compare(QLatin1String("displayname"), Qt::CaseInsensitive) == 0) {
        const QString file = volOrFile(text, false);
        const QString ext = extPart(file);
        return ext.isEmpty() ? file : file.left(file.size() - ext.size() - 1);
    }
    return {};
}

QString filename(const QString& text) { return pathPart(text, QStringLiteral("file")); }

QString extension(const QFileInfo& file) {
    try {
        if (isNone(file) || !QFileInfo::exists(file.absoluteFilePath())) return {};
        return pathPart(file.absoluteFilePath(), QStringLiteral("ext"));
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("encodedecode.extension"), &e, false);
        return {};
    }
}

QFileInfo childResolved(const QFileInfo& folder, const QString& name) {
    if (isNone(folder) || name.isEmpty()) return {};
    QFileInfo child(QDir(folder.absoluteFilePath()).filePath(name));
    if (child.isSymLink()) {
        const QString target = child.symLinkTarget();
        if (!target.isEmpty()) return QFileInfo(target);
    }
    return child;
}

QFileInfo programResource(const QString& name) {
    const QString fromEnvironment = qEnvironmentVariable("KELVARA_RESOURCES_DIR");
    if (!fromEnvironment.isEmpty()) return QFileInfo(QDir(fromEnvironment).filePath(name));
    const QDir program(applicationFolder());
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral("../share/kelvara/") + name));
    if (QFileInfo::exists(installed)) return QFileInfo(installed);
    return QFileInfo(program.filePath(QStringLiteral("resources/") + name));
}

QFileInfo libFileItem(const QString& name) {
    try {
        const QString data = libpath();
        if (data.isEmpty() || !QFileInfo(data).isDir()) return {};
        const QFileInfo folder(data);
        const QFileInfo library = childResolved(folder, QStringLiteral("Library"));
        if (library.exists()) {
            const QFileInfo leftover = childResolved(library, QStringLiteral("lastfileimported"));
            if (leftover.isFile()) QFile::remove(leftover.absoluteFilePath());
            return childResolved(library, name);
        }
        for (const char* old : {"lastfileimported", "*backup"}) {
            const QFileInfo leftover = childResolved(folder, QString::fromLatin1(old));
            if (leftover.isFile()) QFile::remove(leftover.absoluteFilePath());
        }
        return childResolved(folder, name);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("encodedecode.libFileItem"), &e, false);
        return {};
    }
}

bool makeFolder(const QString& posixPath) { return platform::makeFolders(posixPath); }

}  // namespace encodedecode
