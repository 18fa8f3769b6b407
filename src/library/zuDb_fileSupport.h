#pragma once
// Helpers shared by the library file modules (load, save, companion files).
#include <QByteArray>
#include <QString>

namespace libraryfile {

// This machine's identity as written in the database header: a UUID derived from the
// machine ID for this application (the raw machine ID is not shared); empty when unknown.
QString machineIdentity();

// The folder the library files live in: the "Library" folder of the data folder when there
// is one, else the data folder (where encodedecode::libFileItem finds them, links aside).
QString libraryFolder();

}  // namespace libraryfile
