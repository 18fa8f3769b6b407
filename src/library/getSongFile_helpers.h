#pragma once
// What zuDbData::getSongFile shares with the rest of the program: the actions of the
// missing-file prompt that belong to the library object, and the search's state kept for
// the run.
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Seam.h"

namespace getsongfile {

// The prompt's "Remove" and "Scan for all missing files" answers, reached through
// `Seam<getsongfile::MissingFileActions>`. The default removes the record with
// zuDb::clearRecord and zuDb::clearEmptyRecords and runs zuDb::refreshDatabase in the
// foreground; tests install doubles (on the main thread).
class MissingFileActions {
  public:
    virtual ~MissingFileActions();
    // zuDb.clearRecord of the record (sort mode 0), then zuDb.clearEmptyRecords.
    virtual void removeRecord(std::int64_t record) = 0;
    // zuDb.refreshDatabase with no thread: the whole scan, on the calling thread.
    virtual void refreshDatabase() = 0;
};

// The actions on the library object itself.
class LibraryMissingFileActions final : public MissingFileActions {
  public:
    void removeRecord(std::int64_t record) override;
    void refreshDatabase() override;
};

// The result after the prompt's "Scan for all missing files" answer: a file reference
// named "Cancel Edit Dialog" that names nothing.
QFileInfo cancelEditDialogFile();
bool isCancelEditDialog(const QFileInfo& file);

// The allowed mounted volumes as "Name:", refilled when empty or older than 1800 ticks.
// Guarded: a caller never sees a list half refilled.
QStringList allowedVolumes();
// Forgets the list so that the next search refills it. For tests.
void forgetVolumes();

// The file last accepted at a record's stored path in this run (its file ID, size, birth time
// and file system handle), so that a file found again by ID is taken only when it is that
// file, moved: inode numbers are reused after a file is deleted, and a new file, even of the
// same name and size, has another handle (and is born later, though a birth time is only as
// fine as the kernel's clock tick). Kept in memory only: after a restart a file renamed meanwhile
// is not taken by its ID, and is looked for by its similar name, or asked for at the missing-file
// prompt.
void rememberFile(std::int64_t record, std::uint64_t fileID, const QFileInfo& file);
// How a file found by the record's ID compares with the one seen at its place in this run.
enum class Seen {
    unseen,   // none seen under that ID in this run
    same,     // that file, of its size
    changed,  // that file, of another size (its tags written since)
    reborn,   // another file, born since: the inode number was reused
};
Seen seenAs(std::int64_t record, std::uint64_t fileID, const QFileInfo& file);

// True when the file was born after the record was made (the moment its unique ID counts, its
// Date Added) by more than a date written in whole minutes, or a file server's clock a little
// off, can put between them. The file a record was made from is born before it and keeps its
// birth time when it moves, so a file found by the record's file ID alone that was born since
// is another file that took the freed number. False when either time is unknown: an ID
// without a count, a file system that keeps no birth times.
bool bornAfterItsRecord(const QFileInfo& file, const QString& uniqueID);

}  // namespace getsongfile

template <>
struct SeamDefault<getsongfile::MissingFileActions> {
    using type = getsongfile::LibraryMissingFileActions;
};
