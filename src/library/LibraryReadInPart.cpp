/*
 * Tells the operator what a damaged library file yielded and which answers are open, and compares
 * a backup with the library in memory. compareBackup counts the backup's tracks and those the
 * library lacks; such counts, held in ReadInPart, decide through backupOffered() which choices and
 * which wording appear. message() takes the name of the keeping answer from caption(), so the text
 * and the caption agree.
 */
#include "library/LibraryReadInPart.h"

#include <algorithm>

#include "library/DatabaseFormat.h"
#include "library/RecordBlockReader.h"
#include "library/zuDb.h"

namespace libraryfile {

namespace {

QString backupName() { return QString::fromLatin1(dbformat::kBackupName); }

QString tracks(std::int64_t n) {
    return n == 1 ? QStringLiteral("1 track") : QStringLiteral("%1 tracks").arg(n);
}

}  // namespace

// The backup answers appear together or not at all; keeping what was read is open in both cases.
std::vector<ShortLibraryChoice> ReadInPart::choices() const {
    if (!backupOffered()) return {ShortLibraryChoice::KeepAsRead};
    return {ShortLibraryChoice::MergeWithBackup, ShortLibraryChoice::TakeBackup,
            ShortLibraryChoice::KeepAsRead};
}

QString ReadInPart::caption(ShortLibraryChoice choice) const {
    switch (choice) {
        case ShortLibraryChoice::MergeWithBackup:
            return QStringLiteral("Merge with Backup");
        case ShortLibraryChoice::TakeBackup:
            return QStringLiteral("Load Backup");
        case ShortLibraryChoice::KeepAsRead:
            break;
    }
    return tracksRead == 1 ? QStringLiteral("Keep 1 Track")
                           : QStringLiteral("Keep %1 Tracks").arg(tracksRead);
}

QString ReadInPart::message() const {
    // The three texts go in through one arg() call, which does not search inserted text for
    // markers. Chained calls could take a "%1" inside a file name for a place to fill.
    QString text =
        QStringLiteral(
            "The library database file looks damaged: %1. Kelvara loaded %2 from it.\n\nThe "
            "file was kept as it was under the name \u201C%3\u201D in the library folder. ")
            .arg(found, tracks(tracksRead), keptAs);
    // Three cases: no whole backup (-1), a backup that adds nothing, and one with tracks to add.
    // The second test relies on the first having ruled out -1.
    if (backupTracks < 0) {
        text +=
            QStringLiteral("There is no whole \u201C%1\u201D to load instead.").arg(backupName());
    } else if (!backupOffered()) {
        text += QStringLiteral(
                    "\u201C%1\u201D, the library as it was saved before, holds no "
                    "track that was not loaded.")
                    .arg(backupName());
    } else {
        text += QStringLiteral(
                    "\u201C%1\u201D, the library as it was saved before, holds %2, %3 "
                    "of them not among those loaded.")
                    .arg(backupName(), tracks(backupTracks))
                    .arg(backupOnly);
    }
    text += QStringLiteral(
        "\n\nUntil you choose, Kelvara saves neither the library nor the play queue, and the "
        "queue's rows whose tracks were not loaded wait for your choice.");
    if (backupOffered()) {
        text += QStringLiteral(
                    " Merge with Backup keeps the tracks loaded and adds the %1 the backup "
                    "has besides; Load Backup makes the library what the backup holds; %2 "
                    "goes on with the tracks loaded alone.")
                    .arg(backupOnly)
                    .arg(caption(ShortLibraryChoice::KeepAsRead));
    } else {
        text += QStringLiteral(
                    " %1 goes on with them; to put another library in place instead, quit "
                    "Kelvara: nothing has been written.")
                    .arg(caption(ShortLibraryChoice::KeepAsRead));
    }
    return text;
}

// The index may still lead from an old ID to a record that has since taken another, so the
// record's present ID is compared as well, ignoring case. An empty ID matches nothing, which
// leaves a track without one to be found by its path.
std::int64_t recordHoldingID(const zuDb& library, const QString& id) {
    if (id.isEmpty()) return -1;
    const std::int64_t holder = library.recordFromUniqueID(id);
    return holder >= 1 && library.UniqueID(holder, 0).compare(id, Qt::CaseInsensitive) == 0 ? holder
                                                                                            : -1;
}

BackupComparison compareBackup(QByteArrayView backup, const zuDb& library) {
    BackupComparison seen;
    // Only the first 512 bytes are searched for the encoding line, lowercased so that "en] UTF8"
    // matches. The leading line feed ties the match to the start of a line.
    const bool utf8 = backup.first(std::min<qsizetype>(backup.size(), 512))
                          .toByteArray()
                          .toLower()
                          .contains("\nen] utf8");
    QString id, path;
    bool exactPath = false;
    qsizetype next = 0;
    QByteArrayView line;
    while (dbformat::nextLine(backup, next, line)) {
        switch (dbformat::lineTag(line)) {
            case dbformat::kUniqueID:
                id = RecordBlockReader::fieldText(dbformat::fieldValue(line), utf8);
                break;
            case dbformat::kExactPath:
                path = dbformat::exactLineText(dbformat::fieldValue(line));
                exactPath = true;
                break;
            case dbformat::kPath:
                // The exact path wins whichever line comes first: it overwrites a plain path
                // already read, and the flag keeps a later plain path from replacing it.
                if (!exactPath)
                    path = RecordBlockReader::fieldText(dbformat::fieldValue(line), utf8);
                break;
            case dbformat::kEnd:
                ++seen.tracks;
                // A track is missing only when both lookups fail. If its ID is unknown but its
                // path belongs to a record, it is not counted.
                if (recordHoldingID(library, id) == -1 && library.FindRecordByPath(path) == -1)
                    ++seen.notInLibrary;
                // Cleared for the next block, which would otherwise inherit this track's ID or
                // path if it lacked such a line. Fields after the last end line are never counted.
                id.clear();
                path.clear();
                exactPath = false;
                break;
            default:
                break;
        }
    }
    return seen;
}

}  // namespace libraryfile
