#pragma once
// Names of saved playlists and their files in the "Playlists" folder. A file is named after
// its playlist with every "/" stored as ":" (a file name cannot hold "/"), and lists show
// the ":" as "/" again. Look-ups ignore letter case, as macOS's file system does, so that
// lists written there still resolve, and a name can never reach outside the folder.
#include <QString>

namespace PlaylistNames {

// "Morning/Drive" -> "Morning:Drive".
QString fileNameFor(const QString& playlistName);
// "Morning:Drive" -> "Morning/Drive".
QString displayNameFor(const QString& fileName);
// The name the saved-list windows list a file under, and the name an events file is shown
// by: its display name, cut before the first ".evn" when it ends in one ("Rock:Pop.evn" ->
// "Rock/Pop").
QString listedNameFor(const QString& fileName);
// False for names that would leave the folder or name the program's hidden files: empty,
// ".", "..", a leading "." or "/", or a ".." part.
bool isSafeName(const QString& playlistName);
// The scheduler's temporary schedule: a hidden file of the program's own that loads (and
// loops) by its name like a saved playlist.
inline constexpr const char* kTemporarySchedule = ".tempfile";
bool isTemporarySchedule(const QString& playlistName);
// The path of the file in `folder` whose name equals the playlist's file name, ignoring
// case (an exact match first); empty when there is none or the name is not safe (the
// temporary schedule is found too).
QString findFile(const QString& folder, const QString& playlistName);
// The file of another name than `path` in the same folder that differs from it only by
// letter case; empty when none.
QString caseTwin(const QString& folder, const QString& playlistName);

}  // namespace PlaylistNames
