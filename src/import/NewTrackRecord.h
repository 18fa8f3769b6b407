#pragma once
// A library record filled from a media file: its path and file ID, its tags, the values the
// program keeps inside the file (intro, segue, cue-in, colours, hot key, unique ID...), the
// categories the import options give, and a default for every field neither source gives.
// The file is read on any thread into `ImportFacts`; the record is filled from them on the
// main thread, which alone writes the record store.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

#include "import/FileImport.h"

class zuDb;

namespace autoimport {

using Index = std::int64_t;

// The program's own per-track values of a file, undecoded, by id (1 to 54).
struct StoredValues {
    std::map<int, QByteArray> bytes;
    QByteArray raw(int id) const;
    // Valid UTF-8 as it is, anything else read as Mac Roman.
    QString decoded(int id) const;
};

struct ImportFacts {
    fileimport::TrackFacts track;
    StoredValues stored;
};

// The stored values of the file; none when it carries none. Any thread.
StoredValues readStoredValues(const QString& path);

// The file's tags, length and stored values; nothing when its length cannot be measured.
// Any thread.
std::optional<ImportFacts> readImportFacts(const QString& path);

struct FillOptions {
    bool useGenreTags = true;  // the genre tag becomes the categories
    bool useKelvTags = true;   // the stored categories are used when the genre gives none
};
// The options as settings 3033 and 3034 hold them. Main thread.
FillOptions currentFillOptions();

// `segueSeconds` above -1 is the segue time to use when the file gives none; -69 takes the
// file's own length; anything else of -1 or less leaves the segue time as it was.
inline constexpr double kMeasureSegue = -69;

// Fills the record from the facts. A stored unique ID that another record holds already is
// replaced by a new one, and an empty stored hot key makes no hot-key entry. Main thread.
void importAndAssignTags(zuDb& db, Index record, const ImportFacts& facts, double segueSeconds,
                         const FillOptions& options);

// A new record from the program's own values stored in the file (when it carries a stored
// title); its unique ID made unique as above. Main thread.
void importFromStoredValues(zuDb& db, Index record, const ImportFacts& facts);

// The title of a media package from its name: the name up to ".movpkg", less a leading
// track number ("01 Song" and "1-02 Song" give "Song"; "10 Song" and "2010 Remix" stay).
QString packageTitle(const QString& packageName);

// A new record of a ".movpkg" media package (a downloaded stream kept as a folder): its
// location and file ID, the title from its name, the album and artist from the two folders
// above it, and its length as the segue time ("native", to its own end, when the package
// does not say). No tags are read. Main thread.
void importMediaPackage(zuDb& db, Index record, const ImportFacts& facts);

}  // namespace autoimport
