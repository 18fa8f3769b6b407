#pragma once
// Where the music library's files are: the library XML a music application exports (there
// is no music application on this platform to ask for its recent databases, so the
// program looks in the folder the operator chose for the media, its parent, and the usual
// folders, and takes the newest file), the media folder the library uses by default, and
// the operator's own choice of media folder (settings 3014 and 3013). Any thread.
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

namespace iTunesLibrary {

// The local file a library location names: a "file" URL with an empty host or "localhost",
// its percent escapes decoded as UTF-8. None for any other URL or text.
QFileInfo fileOfLocation(const QString& location);

// The candidate library XML files, in the order they are tried: the file named by
// $KELVARA_MUSIC_LIBRARY_XML alone when it is set, else the three library file names in the
// folder preference, its "iTunes" folder, its parent and the parent's "iTunes" folder; then
// "Music Library.xml" alone in the Music folder itself, the three names in its "iTunes"
// folder, and the three in the Documents folder's "iTunes" folder. None need exist.
QStringList xmlCandidates();
// The library XML file: the newest existing candidate (the earlier one on equal dates), or
// none.
QFileInfo getiTunesXMLFolderItem();

// The media folder the library uses by default: the Music folder's "Music/Media",
// "Music/Media.localized", "iTunes/iTunes Media", "iTunes/iTunes Music", "iTunes" or the
// Music folder itself, whichever exists first; none without any.
QFileInfo getiTunesDefaultImportFolder();

// The operator's media folder: read from the settings once a run (the stored path, else
// the stored file ID on the same mounted volume), then kept; none when not chosen or gone.
QFileInfo iTunesFolderPreference();
// Stores the choice (none clears both settings) and replaces the kept value.
void setiTunesFolderPreference(const QFileInfo& folder);
// Forgets the kept value, as a new run of the program would (tests).
void resetFolderPreferenceCache();

// The folder an import of the media folder scans: the preference when it is chosen, else
// the default media folder. When that does not exist, `askForFolder` (the media folder's
// chooser, which stores a choice as the preference) runs and the result is the preference as
// it then is; none after a cancel with nothing chosen before.
QFileInfo iTunesImportFolder(const std::function<void()>& askForFolder = {});

}  // namespace iTunesLibrary
