/*
 * Ties a small mark file to the database file through a line of stat values: marking writes the
 * line, checking rebuilds it from the file on disk and deletes the mark unless both agree. Marking
 * must follow the last write to the database, as a later write changes its size or time.
 */
#include "library/DamagedLibraryMark.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "library/DatabaseFormat.h"
#include "platform/files/FileWriting.h"

namespace libraryfile {

namespace {

// The database file's identity as one line of text; empty when it cannot be read.
QByteArray identityOf(const QString& folder) {
    const QByteArray path =
        QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(dbformat::kDatabaseName)));
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return QByteArray();
    return QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ' ' +
           QByteArray::number(static_cast<qulonglong>(st.st_ino)) + ' ' +
           QByteArray::number(static_cast<qlonglong>(st.st_size)) + ' ' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_sec)) + '.' +
           QByteArray::number(static_cast<qlonglong>(st.st_mtim.tv_nsec));
}

QString markPath(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kDamagedMarkName));
}

}  // namespace

bool databaseMarkedDamaged(const QString& folder) {
    QFile mark(markPath(folder));
    if (!mark.exists()) return false;
    // Five numbers of at most 20 characters and four separators stay well under 200 bytes.
    const QByteArray written =
        mark.open(QIODevice::ReadOnly) ? mark.readLine(200).trimmed() : QByteArray();
    mark.close();
    const QByteArray now = identityOf(folder);
    // Both lines can be empty when a read fails, so an empty one never counts as a match.
    if (!written.isEmpty() && written == now) return true;
    QFile::remove(markPath(folder));
    return false;
}

bool markDatabaseDamaged(const QString& folder) {
    const QByteArray identity = identityOf(folder);
    if (identity.isEmpty()) return false;
    return platform::writeFileAtomically(markPath(folder), identity + '\n').ok();
}

}  // namespace libraryfile
