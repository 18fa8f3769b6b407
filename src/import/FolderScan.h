#pragma once
// The walk of an import: the files that a folder tree or a list of dropped items brings
// (depth first, each folder in the order the file system lists it), with the import filters
// applied, links never followed and each folder entered once however bind mounts or links lead back
// to it; then the facts of each file, read off the main thread. Nothing here touches the record
// store: the main thread decides what is new and makes the records. Any thread.
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "import/NewTrackRecord.h"

namespace autoimport {

struct ScanFilters {
    QStringList userExts;  // the operator's skipped extensions
    QString dataFolder;    // the program's data folder, whose own folders are never entered
};

// How far a walk or a read has come, for the progress window on the main thread.
struct ScanProgress {
    std::atomic<int> foldersMet{0};  // folders entered while counting
    std::atomic<int> filesRead{0};   // files whose facts were read
};

struct GatheredFiles {
    QStringList files;         // the candidates, in walk order, each once, empty ones among them
    QSet<QString> emptyFiles;  // those of length 0: never read, reported unless already held
};

// The files the items bring, a file given as an item as well as one met in a folder:
// excluded and hidden names, skipped extensions and files whose type code names a document
// are passed over quietly. A ".movpkg" media package is a candidate of its own and never
// entered. Stops early, with what it found, once `cancel` is set.
GatheredFiles gatherFiles(const QStringList& items, const ScanFilters& filters,
                          const std::atomic<bool>& cancel, ScanProgress& progress);

// The facts of a file: from the program's stored values when the file carries a stored title
// and `useStoredValues` is on (its length then not measured), else from its tags and
// measured length; nothing when the length cannot be measured.
// A ".movpkg" media package is one entry: its facts are its location, file ID and length.
struct ReadFile {
    std::optional<ImportFacts> facts;
    bool fromStoredValues = false;
    bool package = false;
};
ReadFile readForImport(const QString& path, bool useStoredValues);

// The report of the files that could not be imported: a heading, then each file's name
// under its folder's path, with carriage-return line ends.
QString badFileReport(const QStringList& paths);

}  // namespace autoimport
