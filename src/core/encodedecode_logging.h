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

// Called at the end of a command: the mouse and key events made while it ran, that still
// wait to be delivered, act on nothing (their window-system time is before this call); input
// made after the call always acts. A press whose control got it (the one that started the
// command) still gets its release. `passing`, the event being handled (main thread only),
// still reaches the widgets it goes on to. Where the window system's clock cannot be read
// (not X11) nothing is dropped.
void FlushEvents(const QEvent* passing = nullptr);

// Ends a flush that still drops input (main thread only): the program's run is over, and the
// input that comes next is another run's.
void EndFlushEvents();

// For a command that runs the events in a loop of its own only to follow the keys (a held
// shortcut's wait): while it lives, the input that loop is given acts on nothing (a key is
// still followed by the held-key table), and at its end the input made meanwhile is flushed.
// A window opened inside the loop runs a loop of its own and gets its input. Main thread only.
class InputHold {
  public:
    InputHold();
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

  private:
    int previousLevel_ = -1;
};

// A text reduced to one letter "A" to "Y"; empty on failure.
QString ZuDigestMini(const QString& text);

}  // namespace encodedecode
