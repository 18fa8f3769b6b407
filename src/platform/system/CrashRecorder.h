#pragma once
// The program's own report of a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT).
// While a recorder lives, a hidden file of this run lies open in the reports folder
// (".Kelvara-<launch time>-<pid>.crash"); the signal handler writes into it what was
// prepared at start (process, version, launch time) and what it reads without allocating:
// the signal, the fault address, the program counter, the thread, and the process's memory
// map (so that the addresses can be resolved later). It uses only calls that are safe in a
// signal handler (write, read, open, fsync), then lets the signal take its default course
// (a core dump where the system keeps them).
//
// The recorder's end (a clean exit) removes the hidden file. At the next start
// `completeLeftovers` turns a hidden file that holds a report into a visible
// "Kelvara-<time of the crash>-<pid>.crash" and removes one that stayed empty (a kill or a power
// loss, which leave nothing to tell).
#include <QString>

namespace platform {

class CrashRecorder {
  public:
    // Opens this run's file in `folder` (made, mode 0700, when missing) and installs the
    // handlers. Without a folder or file the recorder does nothing.
    CrashRecorder(const QString& folder, const QString& version);
    ~CrashRecorder();
    CrashRecorder(const CrashRecorder&) = delete;
    CrashRecorder& operator=(const CrashRecorder&) = delete;

    bool recording() const;
    QString pendingFile() const { return pending_; }

    // The reports folder of this user: "Kelvara/DiagnosticReports" in $XDG_STATE_HOME
    // (~/.local/state).
    static QString defaultFolder();
    // The hidden files of runs that have ended (their process is gone): a file with a report
    // becomes the visible report, named by the time it was written (the crash, not the
    // launch), an empty one is removed. Returns the reports made.
    static QStringList completeLeftovers(const QString& folder);

  private:
    QString pending_;
};

}  // namespace platform
