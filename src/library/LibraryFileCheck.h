#pragma once
// Whether a library database file looks whole: from its bytes (the recovery of a missing
// database takes "_temp" or "Kelvara Backup" only when they do), and from what a load found
// while it read one (a damaged file is kept aside before any save can replace it).
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace libraryfile {

// True when the bytes hold a whole database as the save writes it: a header, and either no
// track or a last line "99* ----" with as many blocks as the "tc]" line says.
bool looksComplete(QByteArrayView bytes);

// True when bytes that hold no header line still hold track blocks: at least one line
// ending a block, and at most a quarter of the bytes in lines that carry no tag (a header
// overwritten or zeroed in front of whole records, not random bytes).
bool holdsRecordsWithoutHeader(QByteArrayView bytes);

// What the record loop saw of one file.
struct FileFindings {
    std::int64_t size = 0;           // bytes in the file
    bool headerFound = false;        // a "D**" line within the first 51 lines
    bool readWithoutHeader = false;  // no header, but its track blocks were read
    std::int64_t headerCount = -1;   // the "tc]" count; -1 without that line
    std::int64_t blocks = 0;         // lines ending a block (tag 99)
    std::int64_t strayBytes = 0;     // bytes of lines after the header that carry no tag
};

// Why a file with these findings does not look whole, as a phrase for the operator ("no
// header line was found"); empty when it looks whole. An empty file is a new library.
QString damageFound(const FileFindings& findings);

// Copies the file at `path` beside it under a name that carries the time `at` ("<base>
// damaged <time>", `copyBase` the file's own name unless given), never over an existing file;
// returns the copy's file name, or empty (with `error` set) on failure. A copy of the same bytes
// kept by an earlier load is named instead of making another.
QString keepDatedCopy(const QString& path, const QDateTime& at, QString& error,
                      const QString& copyBase = {});

}  // namespace libraryfile
