#pragma once
// File IDs: the inode number of a file on its device. 0 means none.
//
// Linux has no unprivileged look-up of a file by inode, so a look-up searches given folders
// (one device, no symbolic links followed, bounded in entries and time); the inode-to-path
// index a search builds, on a thread of its own, is kept for a short while so that a library
// scan does not walk the folders per record: an inode the kept index does not hold is not
// looked for again until the index expires.
// Inode numbers are reused when files are deleted: a caller must check what it gets back.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform::files {

// Inode number of the file (symbolic links followed); 0 when it cannot be read.
std::uint64_t inodeOf(const QString& posixPath);

// The file system's handle of the file (symbolic links followed): the same for the file
// whatever it is renamed or moved to on its file system, and another for a file given its
// inode number after it was deleted (the handle holds the inode's generation), even one born
// in the same tick of the kernel's clock. Empty where the file system gives none.
QByteArray fileHandleOf(const QString& posixPath);
// Off: fileHandleOf gives none, as on a file system without handles. For tests.
void setFileHandlesForTesting(bool on);

// False for file systems without stable inode numbers (FAT, vfat, msdos, exFAT), judged
// by the mount table's type and by statfs.
bool fileIdsUsable(const QString& posixPath);

// Folders searched for IDs on the volume mounted at mountPoint: the library's folders on that
// volume when there are any; else the mount point itself for a named volume, and for the
// root volume the user's home folder and the folders added below.
QStringList fileIdSearchFolders(const QString& mountPoint);
// Adds a folder searched on the root volume (the media folder, the data folder).
void addFileIdSearchFolder(const QString& folder);
// Adds a folder that holds the library's files (a folder inside one already added adds
// nothing; one that holds folders added before takes their place).
void addLibraryFolder(const QString& folder);
void clearLibraryFolders();

// The wall-clock budget of one look-up's walks (3 s unless set).
void setInodeWalkBudgetMs(int ms);
// Directory entries looked at by every walk so far.
std::int64_t inodeWalkEntries();

// Path of a file (not a folder) with that inode below one of the folders, on the folders'
// own devices; empty when none is found. At most maxEntries directory entries are looked at
// per folder. The answer is checked against the file system before it is returned.
QString findByInode(const QStringList& folders, std::uint64_t inode, int maxEntries = 200000);

// Forgets the kept indexes (after the file system changed under a test).
void clearInodeIndexes();
// How long (ticks) an index is kept; 0 builds it afresh at every look-up.
void setInodeIndexLifetime(std::int64_t ticks);

}  // namespace platform::files
