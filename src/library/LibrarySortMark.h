#pragma once
// The note, beside the library file, that the stored sort orders of one database file were
// found in place: the program version, the file's stamp (length, modification time and file
// number) and its track count. A load of that very file by that version sorts nothing, since
// the same bytes always give the same records and the same orders. Every save puts a new
// file in place (a new stamp), so a note of an earlier file, or of another version, is no
// claim at all, and the orders are checked.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace librarysortmark {

// "Kelvara Sorted Orders" in the library folder.
QString fileName();
// The note's text for a file's stamp and track count.
QByteArray noteFor(const QByteArray& stamp, std::int64_t tracks);
// True when the note in the library folder is the one of that file.
bool holds(const QByteArray& stamp, std::int64_t tracks);
// Writes the note of that file; a note that cannot be written costs one check of the orders
// at the next load.
void store(const QByteArray& stamp, std::int64_t tracks);

}  // namespace librarysortmark
