#pragma once
// The saved playlists of the "Playlists" folder as the pane lists them, and the two changes
// the pane makes to the folder: renaming a playlist and moving one to the Trash.
#include <QString>
#include <QStringList>

namespace SavedPlaylistFolder {

// The display names of the folder's listed files, sorted without regard to letter case:
// not folders, not the folder-icon file "Icon\r", nothing that starts with ".".
QStringList listedNames(const QString& folder);
// True when the rows differ from the names. A change only in letter case is a change too:
// file names here keep their letter case (a rename in other letter case is a real rename),
// and the list shows each file's name as it is.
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
