#pragma once
// The saved playlists of the "Playlists" folder as the pane lists them, and the two changes
// the pane makes to the folder: renaming a playlist and moving one to the Trash.
#include <QString>
#include <QStringList>

namespace SavedPlaylistFolder {

// The display names of the folder's listed files, sorted without regard to letter case:
// not folders, not the folder-icon file "Icon\r", nothing that starts with ".".
QStringList listedNames(const QString& folder);
// True when the rows differ from the names (compared without regard to letter case, as the
// names in macOS folders are); a change only in letter case is a change
// too, since two such files can stand side by side here.
bool rowsDiffer(const QStringList& rows, const QStringList& sortedNames);

// The name a typed rename stores: ":" would be a "/" in the list, so it becomes "-".
QString renameTarget(const QString& typed);

enum class RenameOutcome { Unchanged, Renamed, NameTaken, Missing, Refused, Failed };
// Renames the playlist's file in the folder. NameTaken when another playlist has that name
// in any letter case; Missing when the old file is gone; Refused for a name that would
// leave the folder or hide the playlist (".", "/", ".." parts).
RenameOutcome rename(const QString& folder, const QString& oldName, const QString& newName);

// Moves the playlist's file to the Trash; false (with the reason) when that did not happen.
bool moveToTrash(const QString& folder, const QString& name, QString* error);

}  // namespace SavedPlaylistFolder
