/*
 * Chooses an operator's message by errno value and puts the quoted folder into it. Codes without a
 * remedy here give an empty string, which callers must expect. The `elsewhere` choice changes only
 * the read-only and permission messages.
 */
#include "platform/files/FolderTrouble.h"

#include <QDir>
#include <cerrno>

namespace platform {

QString folderTrouble(int code, const QString& folder, Elsewhere elsewhere) {
    const QString named = u'\u201C' + QDir::toNativeSeparators(folder) + u'\u201D';
    const bool dataFolder = elsewhere == Elsewhere::dataFolder;
    switch (code) {
        case ENOSPC:
            return QStringLiteral(
                       "The disk that holds %1 is full. Make room on it (move or "
                       "delete files that are not needed), then try again.")
                .arg(named);
        // Kept apart from ENOSPC because the disk itself may still have room, and a raised quota
        // is then a remedy too.
        case EDQUOT:
            return QStringLiteral(
                       "This user's disk quota on the disk that holds %1 is used "
                       "up. Make room on it or have the quota raised, then try again.")
                .arg(named);
        case EROFS:
            // Both texts go into one arg() call, so a folder name that itself contains "%2" is not
            // filled in by the second.
            return QStringLiteral(
                       "%1 is on a disk that is mounted read-only. Mount it for "
                       "writing%2, then try again.")
                .arg(named, dataFolder ? QStringLiteral(", or use a data folder on another disk")
                                       : QString());
        case EACCES:
        // Linux reports EPERM for changes in a folder marked immutable, whatever its mode bits
        // say; hence the words about a mark.
        case EPERM:
            return QStringLiteral(
                       "The folder %1 cannot be written: this user may not make or "
                       "change files in it, or it is marked as not to be changed. "
                       "Give this user write permission for it (and take such a mark "
                       "off)%2, then try again.")
                .arg(named,
                     dataFolder ? QStringLiteral(", or use another data folder") : QString());
        default:
            return QString();
    }
}

}  // namespace platform
