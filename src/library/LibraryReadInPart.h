#pragma once
// A library read in part from a damaged database file, and what the operator may make of it.
// Until the operator has chosen, the library in memory is known to be short: nothing that is
// written from its contents is written (the library file and the files beside it, the play
// queue's backup, the ambient list's backup), so that neither the damaged file's tracks nor
// the queue's rows are replaced by fewer. The choice is offered once per load.
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

class zuDb;

namespace libraryfile {

enum class ShortLibraryChoice {
    KeepAsRead,       // the tracks read from the damaged file are the library
    TakeBackup,       // the library becomes what "Kelvara Backup" holds
    MergeWithBackup,  // the tracks read, with the backup's tracks they lack
};

struct ReadInPart {
    QString found;                   // why the file does not look whole, as a phrase
    QString keptAs;                  // the name the damaged file was kept under
    std::int64_t tracksRead = 0;     // the tracks the load took from it (records 1 to this)
    std::int64_t backupTracks = -1;  // the tracks of a whole "Kelvara Backup"; -1 without one
    std::int64_t backupOnly = 0;     // of those, the ones whose ID and file the tracks read lack

    // The backup, alone or merged, is offered when it holds a track the file did not give.
    bool backupOffered() const { return backupOnly > 0; }
    // The answers offered, the one that loses least first.
    std::vector<ShortLibraryChoice> choices() const;
    // What the operator is told: the cause, what was kept, and what each answer does.
    QString message() const;
    QString caption(ShortLibraryChoice choice) const;
};

// The record whose unique ID is `id` now; -1 for none (an ID a record held before another
// replaced it, as two blocks run together by damage leave it, names no record here).
std::int64_t recordHoldingID(const zuDb& library, const QString& id);

// The track blocks of a backup's bytes, and how many of them name neither a unique ID nor a
// file that the library holds (the ones a merge adds).
struct BackupComparison {
    std::int64_t tracks = 0;
    std::int64_t notInLibrary = 0;
};
BackupComparison compareBackup(QByteArrayView backup, const zuDb& library);

}  // namespace libraryfile
