/*
 * Check and write both build the note through noteFor, so it counts only when it matches byte for
 * byte; an empty stamp is neither matched nor stored.
 */
#include "library/LibrarySortMark.h"

#include <QFile>

#include "library/DatabaseFormat.h"
#include "library/zuDb_fileSupport.h"

namespace librarysortmark {

QString fileName() { return QStringLiteral("Kelvara Sorted Orders"); }

QByteArray noteFor(const QByteArray& stamp, std::int64_t tracks) {
    // The closing newline exposes a note cut short: 1200 tracks cut to "120" lacks it and fails
    // the comparison.
    return dbformat::programVersion3().toUtf8() + '\t' + stamp + '\t' +
           QByteArray::number(static_cast<qint64>(tracks)) + '\n';
}

bool holds(const QByteArray& stamp, std::int64_t tracks) {
    if (stamp.isEmpty()) return false;
    const QString folder = libraryfile::libraryFolder();
    if (folder.isEmpty()) return false;
    QFile note(folder + u'/' + fileName());
    if (!note.open(QIODevice::ReadOnly)) return false;
    // The note is one short line; anything longer is not one of ours.
    return note.read(4096) == noteFor(stamp, tracks);
}

void store(const QByteArray& stamp, std::int64_t tracks) {
    if (stamp.isEmpty()) return;
    libraryfile::writeLibraryFile(fileName(), noteFor(stamp, tracks));
}

}  // namespace librarysortmark
