#pragma once
// The one record a music application's drag of tracks chooses, as the event windows take it.
#include <QByteArray>
#include <cstdint>

namespace eventeditor {

// The tracks of the drag, found in the library or imported into it, with the import progress
// put away afterwards; the record of the last one that names a file (below 1: none). Those
// left without a record are listed in the report window, below what it held, and the window
// fades in. Main thread; the library must be loaded.
std::int64_t musicAppDropRecord(const QByteArray& drag);

}  // namespace eventeditor
