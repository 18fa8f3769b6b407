#pragma once
// Logging exclusion by category, the running-application test, the input flush and the
// one-letter port code.
#include <QString>
#include <cstdint>

class QEvent;

namespace encodedecode {

// Whether a played item stays out of the play log and the now-playing outputs: a record
// below 0 always does; otherwise when a name of the preferences' exclusion list (names
// split at "/") is one of the record's categories ("Uncategorized" stands for none),
// letter case ignored. False, after reporting, when the library cannot be read.
bool inLoggingExcludeCategoriesList(std::int64_t record);

// Whether a process runs whose creator code or bundle identifier (here: executable name)
// equals `id`, letter case ignored. `version` is set to major * 65536 + minor * 256 + third
// from the bundle's "CFBundleVersion", or 0 when the process has no bundle.
bool isProcessRunning(const QString& id, std::int64_t& version);

// Drops the auto-repeats of a held key that wait in the application's queue, until the event
// loop next runs out of events; clicks and keys pressed anew are delivered. `passing`, the
// event being handled (main thread only), still reaches the widgets it goes on to.
void FlushEvents(const QEvent* passing = nullptr);

// Ends a flush that still drops input (main thread only): the program's run is over before
// its event loop ran out of events again, and the input that comes next is another run's.
void EndFlushEvents();

// A text reduced to one letter "A" to "Y"; empty on failure.
QString ZuDigestMini(const QString& text);

}  // namespace encodedecode
