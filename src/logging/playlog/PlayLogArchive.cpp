#include "logging/playlog/PlayLogArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/files/FileWriting.h"
#include "platform/files/FolderMaking.h"

namespace playlog {

namespace {

// A regular file named "Log ...": a link under such a name is neither read nor removed.
bool isDayFile(const QFileInfo& entry) {
    return entry.isFile() && !entry.isSymLink() &&
           entry.fileName().startsWith(QLatin1String("Log "), Qt::CaseInsensitive);
}

// Appends the day file to the archived file of its name, then removes it; false on any
// read or write error (the day file then stays). The archived file is appended to only when
// it is a regular file of our own: a link placed in "Archived Logs" is not written through.
bool mergeInto(const QString& dayFile, const QString& archived) {
    QFile in(dayFile);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError) return false;
    in.close();
    if (!platform::appendToOwnFile(archived, bytes).ok()) return false;
    return QFile::remove(dayFile);
}

}  // namespace

QDateTime dayFileDate(const QString& path) {
    static const QRegularExpression dated(QStringLiteral("^Log (\\d{4}-\\d{2}-\\d{2})"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QFileInfo info(path);
    const QRegularExpressionMatch match = dated.match(info.fileName());
    if (match.hasMatch()) {
        const QDate day = QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd"));
        if (day.isValid()) return day.startOfDay();
    }
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

ArchiveResult archiveLogs(const QString& logsFolder, const QDateTime& now,
                          const std::function<void()>& every50,
                          const std::function<void(qsizetype)>& listed) {
    ArchiveResult result;
    if (logsFolder.isEmpty() || !QFileInfo(logsFolder).isDir()) return result;
    const QDir logs(logsFolder);
    const QString archive = logs.filePath(QStringLiteral("Archived Logs"));
    if (!QFileInfo::exists(archive)) platform::makeFolders(archive);
    const QDateTime cutOff = now.addSecs(-kArchiveAgeSeconds);

    const QFileInfoList entries = logs.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    result.entries = static_cast<int>(entries.size());
    if (listed) listed(entries.size());
    QStringList empty, old;
    for (int i = 0; i < entries.size(); ++i) {
        if (i % 50 == 0 && every50) every50();
        const QFileInfo& entry = entries[i];
        if (!isDayFile(entry)) continue;
        if (entry.size() == 0)
            empty << entry.absoluteFilePath();
        else if (dayFileDate(entry.absoluteFilePath()) < cutOff)
            old << entry.absoluteFilePath();
    }
    for (const QString& file : empty)
        if (QFile::remove(file)) ++result.deleted;
    const bool archiveIsFolder = QFileInfo(archive).isDir();
    for (const QString& file : old) {
        if (!archiveIsFolder) break;
        const QString target = QDir(archive).filePath(QFileInfo(file).fileName());
        if (!QFileInfo(target).exists() && !QFileInfo(target).isSymLink()) {
            if (QFile::rename(file, target)) ++result.moved;
        } else if (mergeInto(file, target)) {
            ++result.merged;
        }
    }
    return result;
}

}  // namespace playlog
