#pragma once
// Helpers shared by the library file modules (load, save, companion files).
#include <QByteArray>
#include <QString>

#include "platform/files/FileWriting.h"

namespace libraryfile {

// This machine's identity as written in the database header: a UUID derived from the
// machine ID for this application (the raw machine ID is not shared); empty when unknown.
QString machineIdentity();

// The folder the library files live in: the "Library" folder of the data folder when there
// is one, else the data folder (where encodedecode::libFileItem finds them, links aside).
QString libraryFolder();

// Writes a companion file of the library whole, in the library folder under its own name (a
// link left there is replaced, never followed), mode 0644, typed as text. Without a data
// folder nothing is written, and that is no failure.
platform::WriteResult writeLibraryFile(const QString& name, QByteArrayView bytes);

}  // namespace libraryfile
