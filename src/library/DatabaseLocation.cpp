/*
 * Works out in which folder and under which file name the database is really read and saved, and
 * deletes what an interrupted save left behind. locateDatabase follows a link to its final file
 * and checks it; a link it cannot accept comes back with a refusal text, to be tested before the
 * path is used. removeLeftoverSaveFiles takes that result to choose the folders it sweeps. The
 * same header search decides whether a link is accepted and whether a non-empty save file may go.
 */
#include "library/DatabaseLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "library/DatabaseFormat.h"
#include "platform/files/FileWriting.h"

namespace libraryfile {

namespace {

// Caps the read at 65536 bytes however large the file is; a header that starts later is not found.
constexpr qint64 kHeaderSearchBytes = 1 << 16;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// True when the file's first lines hold a library database header.
bool holdsDatabaseHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(kHeaderSearchBytes);
    qsizetype next = 0;
    QByteArrayView line;
    for (int n = 0; n < dbformat::kHeaderSearchLines && dbformat::nextLine(head, next, line); ++n)
        if (dbformat::isHeaderLine(line)) return true;
    return false;
}

QString quoted(const QString& text) { return u'\u201C' + text + u'\u201D'; }

QString linkRefusal(const QString& target, const QString& why) {
    // Both texts go in through one arg call, so a "%2" inside the target's own name is not
    // replaced.
    return QStringLiteral(
               "\u201CKelvara Database\u201D in the library folder is a link to %1, "
               "which %2. Kelvara reads and saves the library only through a link "
               "to a library database file.")
        .arg(quoted(target), why);
}

// A regular file of our own, empty or holding a library (what a save cut short leaves).
bool isLeftover(const QString& path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
    return st.st_size == 0 || holdsDatabaseHeader(path);
}

void removeSaveLeftovers(const QString& folder) {
    // Must stay the name putInPlace uses. There it can be a hard link to the database, and
    // unlinking it takes away only that extra name.
    const QByteArray backupTemp = QByteArray(dbformat::kBackupName) + ".new";
    for (const QByteArray& name : {QByteArray(dbformat::kTempName), backupTemp}) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        if (isLeftover(path)) ::unlink(native(path).constData());
    }
}

}  // namespace

QString DatabaseLocation::path() const { return QDir(folder).filePath(QFile::decodeName(name)); }

DatabaseLocation locateDatabase(const QString& libraryFolder) {
    DatabaseLocation where{libraryFolder, QByteArray(dbformat::kDatabaseName), false, {}};
    const QString linkPath = where.path();
    struct stat st {};
    // A missing database returns here too, as a plain location without a refusal.
    if (::lstat(native(linkPath).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return where;
    where.linked = true;
    const QString target = QFileInfo(linkPath).symLinkTarget();
    char resolved[PATH_MAX];
    // Resolves a whole chain of links, while `target` holds only the first step, for the message.
    if (::realpath(native(linkPath).constData(), resolved) == nullptr) {
        where.refusal =
            linkRefusal(target, QStringLiteral("cannot be reached (%1): is its disk connected?")
                                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return where;
    }
    const QString real = QFile::decodeName(resolved);
    const QFileInfo file(real);
    where.folder = file.absolutePath();
    where.name = native(file.fileName());
    if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) {
        where.refusal = linkRefusal(target, QStringLiteral("is not a file"));
    } else if (st.st_size == 0 ? file.fileName() != QLatin1String(dbformat::kDatabaseName)
                               : !holdsDatabaseHeader(real)) {
        // An empty file counts only under the database's own name.
        where.refusal = linkRefusal(target, QStringLiteral("is not a library database file"));
    }
    return where;
}

void removeLeftoverSaveFiles(const DatabaseLocation& where, const QString& libraryFolder) {
    removeSaveLeftovers(libraryFolder);
    // After a refusal, where.folder can belong to a file that is no library, so nothing is deleted
    // there.
    if (where.refusal.isEmpty() && where.folder != libraryFolder) removeSaveLeftovers(where.folder);
    const QStringList temporaries =
        QDir(libraryFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : temporaries) {
        if (!platform::isAtomicTemporaryName(name)) continue;
        const QString path = QDir(libraryFolder).filePath(name);
        // The listing includes links to files, so lstat checks the entry itself.
        struct stat st {};
        if (::lstat(native(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlink(native(path).constData());
    }
}

}  // namespace libraryfile
