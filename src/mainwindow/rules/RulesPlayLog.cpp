/*
 * Reads a day's log file into a list of lines and picks single fields out of a split line.
 */
#include "mainwindow/rules/RulesPlayLog.h"

#include <QFile>
#include <QFileInfo>

namespace rules::playlog {

QString field(const QStringList& fields, int n) {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}

bool appendFile(const QString& path, QStringList& lines) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n')) line.chop(1);
        // Tested after the LF is gone, because the CR of a CRLF is last only then.
        if (line.endsWith('\r')) line.chop(1);
        lines.append(QString::fromUtf8(line));
    }
    return true;
}

}  // namespace rules::playlog
