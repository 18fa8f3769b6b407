#pragma once
// Path texts and files.
//
// A file is a QFileInfo: it names a POSIX path that need not exist; an empty QFileInfo (no
// path) is none. Path texts come in five forms: empty, file URL ("file://"), home path
// ("~..."), POSIX path ("/...") and colon path (anything else, Volume:Folder:File), the form
// the program stores. Colon paths map to POSIX paths in platform/files/ColonPath.h.
#include <QFileInfo>
#include <QString>

namespace encodedecode {

// True for the empty file reference (none).
inline bool isNone(const QFileInfo& file) { return file.filePath().isEmpty(); }

// Colon path of the file; a folder's ends with exactly one ":"; empty for none.
QString ClassicPath(const QFileInfo& file);

// The file as one spelling of its place: every link on its way resolved when it is there, its
// path made clean otherwise (platform/files/CanonicalPath.h); none for none. The place a
// path text from outside (a playlist line, a drop, a document) names is kept in this form, so
// that another spelling of a file the library holds finds that record.
QFileInfo CanonicalItem(const QFileInfo& file);

// The file a path text names (possibly not existing), or none. The empty text gives the
// application's folder. Colon paths on a volume that is not mounted are retried as a
// volume in the first media folder.
QFileInfo ZuGetFolderItem(const QString& path);

// A part of a path text: key "vol", "file", "ext" or "displayname" (key ignoring case).
// Pure text: never touches the file system. "ext" is taken from the last component only.
QString pathPart(const QString& text, const QString& key);

// pathPart(text, "file").
QString filename(const QString& text);

// Extension of an existing file's POSIX path; empty for none or a missing file.
QString extension(const QFileInfo& file);

// The data file of that name in the data folder (encodedecode::libpath()): inside its
// "Library" folder when that exists, else in the folder itself. None when the data folder
// is unset or missing. Removes the leftovers "lastfileimported" and "*backup" on the way.
QFileInfo libFileItem(const QString& name);

// A folder's child by name, a symbolic link resolved to its target. None when the folder
// is none or the name is empty.
QFileInfo childResolved(const QFileInfo& folder, const QString& name);

// A file the program ships (its pictures and presets), which need not exist: in the folder
// KELVARA_RESOURCES_DIR names when it is set; else in share/kelvara beside the folder that
// holds the program, where it is installed; else in the resources folder the build puts
// beside the program.
QFileInfo programResource(const QString& name);

// Creates a folder and its missing parents, each made rwxr-xr-x whatever the umask.
bool makeFolder(const QString& posixPath);

}  // namespace encodedecode
