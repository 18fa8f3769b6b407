#include "logging/playlog/PlayLogArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace playlog {

namespace {

bool isDayFile(const QFileInfo& entry) {
    return !entry.isDir() &&
           entry.fileName().startsWith(QLatin1String("Log "), Qt::CaseInsensitive);
}

// Appends the day file to the archived file of its name, then removes it; false on any
// read or write error (the day file then stays).
bool mergeInto(const QString& dayFile, const QString& archived) {
    QFile in(dayFile);
    QFile out(archived);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::Append)) return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError) return false;
    if (out.write(bytes) != bytes.size() || !out.flush()) return false;
    out.close();
    in.close();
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
                          const std::function<void()>& every50) {
    ArchiveResult result;
    if (logsFolder.isEmpty() || !QFileInfo(logsFolder).isDir()) return result;
    const QDir logs(logsFolder);
    const QString archive = logs.filePath(QStringLiteral("Archived Logs"));
    if (!QFileInfo::exists(archive)) logs.mkdir(QStringLiteral("Archived Logs"));
    const QDateTime cutOff = now.addSecs(-kArchiveAgeSeconds);

    const QFileInfoList entries = logs.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    result.entries = static_cast<int>(entries.size());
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
        if (!QFileInfo::exists(target)) {
            if (QFile::rename(file, target)) ++result.moved;
        } else if (QFileInfo(target).isFile() && mergeInto(file, target)) {
            ++result.merged;
        }
    }
    return result;
}

}  // namespace playlog
