#pragma once
// What the library's rotation and import code needs from the program around it: the clock,
// running a call on the main thread, the scheduler's report and play-log lines, a message box
// and the import of a file's tags. The defaults use the local clock, the application's event
// queue, the report window service and the shared alert, and have no play log or import; the
// main window's side of the library installs a host that adds both.
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Seam.h"

class LibraryHost {
  public:
    using Index = std::int64_t;
    virtual ~LibraryHost() = default;

    virtual QDateTime now() = 0;
    // Runs `call` on the main thread: queued from a worker, at once on the main thread.
    virtual void postToMain(std::function<void()> call) = 0;
    // A time-stamped line in the report window (posted to the main thread from a worker).
    virtual void reportLine(const QString& text) = 0;
    // A line in the play log.
    virtual void playLogLine(const QString& text) = 0;
    virtual void messageBox(const QString& text) = 0;
    // Imports the file's tags into the record, with a known length in seconds (negative:
    // unknown). False, with nothing written, when the file gives no track (it cannot be
    // read or measured).
    virtual bool importAndAssignTags(Index record, const QFileInfo& file, double seconds) = 0;
};

// The local clock, the application's event queue, the report window service and the shared
// alert; no play log and no import.
class LibraryHostDefaults : public LibraryHost {
  public:
    QDateTime now() override;
    void postToMain(std::function<void()> call) override;
    void reportLine(const QString& text) override;
    void playLogLine(const QString&) override {}
    void messageBox(const QString& text) override;
    bool importAndAssignTags(Index, const QFileInfo&, double) override { return false; }
};
template <>
struct SeamDefault<LibraryHost> {
    using type = LibraryHostDefaults;
};
