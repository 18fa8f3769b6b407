#include "playlists/pane/SavedPlaylistFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "library/playlistfile/PlaylistFileReader.h"
#include "library/playlistfile/PlaylistNames.h"
#include "platform/files/FolderMaking.h"

namespace SavedPlaylistFolder {

namespace {

bool lessCaseBlind(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

QStringList listedNames(const QString& folder) {
    QStringList names;
    if (folder.isEmpty()) return names;
    const QDir dir(folder);
    if (!dir.exists()) return names;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(u'.') || name == QLatin1String("Icon\r")) continue;
        if (entry.isSymLink() && !QFileInfo(entry.symLinkTarget()).isFile()) continue;
        names << PlaylistNames::displayNameFor(name);
    }
    std::sort(names.begin(), names.end(), lessCaseBlind);
    return names;
}

bool rowsDiffer(const QStringList& rows, const QStringList& sortedNames) {
    if (rows.size() != sortedNames.size()) return true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] != sortedNames[i]) return true;
    }
    return false;
}

QString renameTarget(const QString& typed) {
    QString name = typed;
    name.replace(u':', u'-');
    return name;
}

RenameOutcome rename(const QString& folder, const QString& oldName, const QString& newName) {
    if (newName.isEmpty() || newName == oldName) return RenameOutcome::Unchanged;
    if (!PlaylistNames::isSafeName(newName)) return RenameOutcome::Refused;
    const QString oldPath = PlaylistNames::findFile(folder, oldName);
    if (oldPath.isEmpty()) return RenameOutcome::Missing;
    const QString twin = PlaylistNames::findFile(folder, newName);
    // The same file in other letter case is a plain rename; any other holder refuses it.
    if (!twin.isEmpty() &&
        QFileInfo(twin).canonicalFilePath() != QFileInfo(oldPath).canonicalFilePath())
        return RenameOutcome::NameTaken;
    const QString target = QDir(folder).filePath(PlaylistNames::fileNameFor(newName));
    return QFile::rename(oldPath, target) ? RenameOutcome::Renamed : RenameOutcome::Failed;
}

QStringList playlistsLoading(const QString& folder, const QString& name) {
    QStringList holders;
    for (const QString& other : listedNames(folder)) {
        if (other.compare(name, Qt::CaseInsensitive) == 0) continue;
        const PlaylistFileContents contents =
            readPlaylistFile(PlaylistNames::findFile(folder, other));
        for (const zuMetadataItem& item : contents.items) {
            const QString line = item.title.trimmed();
            if (line.startsWith(QLatin1String(":load "), Qt::CaseInsensitive) &&
                line.mid(6).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                holders << other;
                break;
            }
        }
    }
    return holders;
}

// A row names a playlist as " Playlist: " and the name, followed by a TAB (the same rule the
// rename of a playlist rewrites by). UTF-16 files are not events lists of ours.
QStringList eventListsNaming(const QString& dataFolder, const QString& name) {
    QStringList lists;
    if (dataFolder.isEmpty()) return lists;
    QStringList files;
    const QFileInfo backup(dataFolder + QStringLiteral("/Library/Kelvara Events Backup"));
    if (backup.isFile()) files << backup.absoluteFilePath();
    const QDir events(dataFolder + QStringLiteral("/Events"));
    for (const QFileInfo& item :
         events.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        files << item.absoluteFilePath();
    const QString reference = QStringLiteral(" Playlist: ") + name + u'\t';
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")) continue;
        for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
            QString row = line;
            if (row.endsWith(u'\r')) row.chop(1);
            if ((row + u'\t').contains(reference, Qt::CaseInsensitive)) {
                lists << QFileInfo(path).fileName();
                break;
            }
        }
    }
    return lists;
}

bool moveToTrash(const QString& folder, const QString& name, QString* error) {
    const QString path = PlaylistNames::findFile(folder, name);
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("The playlist file is missing.");
        return false;
    }
    // The home Trash lives in the data folder, which a fresh account may not have yet.
    platform::makeFolders(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QFile file(path);
    if (file.moveToTrash()) return true;
    if (error) *error = file.errorString();
    return false;
}

}  // namespace SavedPlaylistFolder
