/*
 * Walks a log folder and the folders below it, removing old empty log files and marking the rest
 * as text. Each call lists one folder, sorts its files into two work lists, calls itself for
 * subfolders on the way and acts on the lists only after its loop. A subfolder is thus finished
 * before its parent's own files change.
 */
#include "logging/logwindow/LogHousekeeping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "core/encodedecode_typecodes.h"
#include "platform/TimeSource.h"

namespace logwindow {

void fixLogTypes(const QString& folder, const std::function<void()>& pace) {
    catchAll("log1.fixLogTypes", [&] {
        QString path = folder;
        if (path.isEmpty()) path = encodedecode::logsFolder();
        if (path.isEmpty()) return;
        if (!QFileInfo(path).isDir()) return;
        // The last second of yesterday: files created today are left alone.
        const QDateTime cutOff(platform::currentDateTime().addSecs(-86400).date(),
                               QTime(23, 59, 59));
        // NoDotAndDotDot keeps the recursion from going back into this folder or up to its parent.
        const QFileInfoList items = QDir(path).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
        QStringList toDelete;
        QFileInfoList toRetype;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Counted per folder, so the first item of each one also gives a turn.
            if (i % 50 == 0 && pace) pace();
            const QFileInfo& item = items[i];
            if (item.isDir()) {
                fixLogTypes(item.absoluteFilePath(), pace);
                continue;
            }
            const QDateTime created = item.birthTime();
            if (!item.fileName().startsWith(QLatin1String("Log "), Qt::CaseInsensitive)) continue;
            // A file whose creation time is unknown passes this test and is handled as an old one.
            if (created.isValid() && created > cutOff) continue;
            if (item.size() == 0)
                toDelete << item.absoluteFilePath();
            else if (encodedecode::MacType(item) != QLatin1String("TEXT"))
                toRetype << item;
        }
        for (const QString& file : toDelete) QFile::remove(file);
        for (const QFileInfo& file : toRetype) {
            encodedecode::MacType(file, QStringLiteral("TEXT"));
            encodedecode::MacCreator(file, QStringLiteral("ttxt"));
        }
    });
}

}  // namespace logwindow
