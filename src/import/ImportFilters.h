#pragma once
// What an import may enter: the extensions the operator or the program keeps out, the names
// that are never media, the folders that hold no material for the library (the internals of
// a music application's library, hidden folders, backups and the program's own data
// folders), and whether a file's content is audio or video. Any thread; only the folder test
// looks at the disk (for a package's Contents/Info.plist).
#include <QString>
#include <QStringList>

namespace autoimport {

// The extension of a name: the text after its last ".", the whole name without one.
QString extensionOf(const QString& name);

// True when files of the extension (without the dot) are kept out: an entry of `userList`,
// and with `includeBuiltIn` also of the program's own list; letter case ignored. An empty
// extension is never kept out.
bool isFilteredExtension(const QString& extension, bool includeBuiltIn,
                         const QStringList& userList);

// True for the names an import passes over whatever their extension: the system's clutter
// files and every name that starts with ".".
bool isExcludedName(const QString& name);

// True for the extensions of media the program plays (letter case ignored).
bool isMediaExtension(const QString& extension);

// True when an import may descend into the folder (an absolute path). Refused are the folders of
// a music application's library that hold no music, packages copied from a Mac, hidden
// folders, backups, and the program's Events, Library, Logs, MIDI Presets and Playlists
// folders: by their names below any folder named "Kelvara" (also "Kelvara Solo" and "Kelvara
// User Data"), and by their place in `dataFolder`, the program's data folder (empty: none is
// known).
bool isAllowedFolder(const QString& folder, const QString& dataFolder);

// True when the file's Mac type code is one that never enters the library: applications,
// documents, archives and the like ("APPL", "TEXT", "PDF " ...). A file without a type code
// is not excluded by it.
bool isFilteredMacType(const QString& path);

}  // namespace autoimport
