/*
 * Converts between playlist names and file names and looks files up in one folder. findFile()
 * checks the name first, then converts it with fileNameFor(), so no "/" is left in the text joined
 * to the folder. No state is kept, and each look-up reads the disk afresh.
 */
#include "library/playlistfile/PlaylistNames.h"

#include <QDir>
#include <QFileInfo>

namespace PlaylistNames {

QString fileNameFor(const QString& playlistName) {
    QString name = playlistName;
    return name.replace(u'/', u':');
}

QString displayNameFor(const QString& fileName) {
    QString name = fileName;
    return name.replace(u':', u'/');
}

QString listedNameFor(const QString& fileName) {
    const QString shown = displayNameFor(fileName);
    const QLatin1String evn(".evn");
    if (!shown.endsWith(evn, Qt::CaseInsensitive)) return shown;
    return shown.left(shown.indexOf(evn, 0, Qt::CaseInsensitive));
}

bool isSafeName(const QString& playlistName) {
    const QString t = playlistName.trimmed();
    // Tested on the trimmed text, so " .x" is refused like ".x".
    if (t.isEmpty() || t.startsWith(u'.') || t.startsWith(u'/')) return false;
    return !t.contains(QLatin1String("/..")) && !t.contains(QLatin1String("../"));
}

bool isTemporarySchedule(const QString& playlistName) {
    return playlistName.compare(QLatin1String(kTemporarySchedule), Qt::CaseInsensitive) == 0;
}

QString findFile(const QString& folder, const QString& playlistName) {
    // The temporary schedule's name starts with a dot, so isSafeName() refuses it and it needs a
    // test of its own.
    const bool known = isSafeName(playlistName) || isTemporarySchedule(playlistName);
    if (folder.isEmpty() || !known) return {};
    const QDir dir(folder);
    const QString wanted = fileNameFor(playlistName);
    // Tried first so that, where "Mix" and "mix" both exist, the spelling asked for wins over the
    // listing's order.
    if (QFileInfo(dir.filePath(wanted)).isFile()) return dir.filePath(wanted);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return {};
}

QString caseTwin(const QString& folder, const QString& playlistName) {
    if (folder.isEmpty()) return {};
    const QString wanted = fileNameFor(playlistName);
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        // The exact name is passed over, so a file never counts as its own twin.
        if (entry != wanted && entry.compare(wanted, Qt::CaseInsensitive) == 0) {
            return QDir(folder).filePath(entry);
        }
    }
    return {};
}

}  // namespace PlaylistNames
