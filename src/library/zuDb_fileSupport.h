#pragma once
// Helpers shared by the library file modules (load, save, companion files).
#include <QByteArray>
#include <QString>

namespace libraryfile {

// This machine's identity as written in the database header: a UUID derived from the
// machine ID for this application (the raw machine ID is not shared); empty when unknown.
QString machineIdentity();

// True when the bytes hold a whole database as the save writes it: a header, and either no
// track or a last line "99* ----" with as many blocks as the "tc]" line says.
bool looksComplete(const QByteArray& bytes);

}  // namespace libraryfile
