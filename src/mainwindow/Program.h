#pragma once
// The program as main() builds it, on a running Qt application: the services the lower areas
// reach upward for, the application object with its menus, the main window behind its shell
// (made by the first show, which runs its opening), the USB controllers, the termination
// signals, and the end of the run. Tests build it the same way to check what the program
// installs.
#include <QStringList>
#include <memory>

class form1;

class Program {
  public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The settings store and the splash window; the splash window's launch timer then opens
    // the main window, whose opening loads the library with startingup set.
    void open();
    // Makes and opens the main window now, as the splash window's launch timer does (or
    // brings it to the front when it is open).
    void showMainWindow();
    // The main window, or null before it is made and after it closed.
    form1* mainWindow();
    // Offers the scripting suite and MPRIS on the session bus (with `claimMpris`, under the
    // media player's name too) once the main window has opened; nothing without a session bus.
    void serveScripting(bool claimMpris);
    // Documents opened with the program (its arguments): each is opened once the event loop
    // runs, the main window made and opened first when needed.
    void openDocuments(const QStringList& paths);
    // After the event loop has ended with `loopResult`: the controllers' lamps go dark, tag
    // writes still queued reach their files, the library object goes. The program's exit
    // status.
    int finish(int loopResult);

    // The jobs still under way on the workers kept for the process end: the keyring's calls,
    // the sound server's moves, the file writes, the lists' measures, the waveforms' reads and
    // the speech engine (each of the last three waited for a bounded time). Left running, they
    // went on while the process's statics were destroyed at its exit. The end of every run,
    // and of a test program.
    static void endWorkers();

  private:
    // What this run leaves behind that a later program, or the process's exit, would meet:
    // queued tag writes, the players' records, playlist loads, the library object and its
    // threads. Once per run, by finish() or by a program that goes without it.
    void endRun();

    struct Parts;
    int exitStatus_ = 0;
    bool runEnded_ = false;
    std::unique_ptr<Parts> parts_;
};
