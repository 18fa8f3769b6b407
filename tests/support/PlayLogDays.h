#pragma once
// The play log as a run wrote it: every day file of a Logs folder, the earliest day first. The
// program writes each line into the file of the day it writes it, so a run that goes on past
// midnight has its first lines in one day's file and the rest in the next; a test that read only
// the file of the day it looked would find the run's plays parted, or lose those before midnight.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace playlogdays {

// The day files' text, one after the other in the order of their days (a day file's name holds
// its date as yyyy-MM-dd, so the names sort as the days do).
inline QByteArray content(const QString& logsFolder) {
    static const QRegularExpression dayFile(QStringLiteral("^Log \\d{4}-\\d{2}-\\d{2}$"));
    const QDir logs(logsFolder);
    QByteArray all;
    for (const QString& name : logs.entryList(QDir::Files, QDir::Name)) {
        if (!dayFile.match(name).hasMatch()) continue;
        QFile file(logs.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        all += file.readAll();
        if (!all.isEmpty() && !all.endsWith('\n')) all += '\n';
    }
    return all;
}

// The lines written, in their order.
inline QStringList lines(const QString& logsFolder) {
    return QString::fromUtf8(content(logsFolder)).split(u'\n', Qt::SkipEmptyParts);
}

// The titles of the lines written, in their order.
inline QStringList titles(const QString& logsFolder) {
    QStringList found;
    for (const QString& line : lines(logsFolder)) found << line.section(u'\t', 2, 2);
    return found;
}

}  // namespace playlogdays
