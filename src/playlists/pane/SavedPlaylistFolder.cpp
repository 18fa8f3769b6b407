/*
 * Keeps no state between calls: each listing reads the folder afresh, and each change looks its
 * file up again. PlaylistNames maps both ways, from file names to the display names listed and
 * from a display name back to its file. A playlist that vanished after the listing is therefore
 * reported as missing when a rename or a move to the Trash is asked for.
 */
#include "playlists/pane/SavedPlaylistFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "library/playlistfile/PlaylistNames.h"
#include "platform/files/FolderMaking.h"

namespace SavedPlaylistFolder {

namespace {

bool lessCaseBlind(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    // Names equal but for case fall back to the case-sensitive order, "Mix" before "mix", so the
    // result does not depend on the order the folder returned and rowsDiffer sees no false change.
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
        // A link is listed only when it leads to a file, not to a folder or to nothing.
        if (entry.isSymLink() && !QFileInfo(entry.symLinkTarget()).isFile()) continue;
        names << PlaylistNames::displayNameFor(name);
    }
    std::sort(names.begin(), names.end(), lessCaseBlind);
    return names;
}

bool rowsDiffer(const QStringList& rows, const QStringList& sortedNames) {
    if (rows.size() != sortedNames.size()) return true;
    // Order counts too: rows b, a against names a, b differ at index 0.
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
    // Decided before the folder is searched, so an unchanged name is no error even when its file
    // is gone.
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
    // QFile::rename does not overwrite, so a file that took the target name after the check above
    // gives Failed.
    return QFile::rename(oldPath, target) ? RenameOutcome::Renamed : RenameOutcome::Failed;
}

bool moveToTrash(const QString& folder, const QString& name, QString* error) {
    const QString path = PlaylistNames::findFile(folder, name);
    if (path.isEmpty()) {
        // The caller may pass null when it does not want the reason.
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
