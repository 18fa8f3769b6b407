#pragma once
#include <QDateTime>
#include <QString>

// What the quit does to the library object: its background work stopped and joined (the
// full rescan and the rotation refresh), then the library file written only when something
// in it changed (the bytes a save would write differ from the file's); a change that lives
// only in the files beside it (category names, colours, rotation) writes those, and an
// unchanged library only its rotation cache.
class QuitLibrary {
  public:
    virtual ~QuitLibrary() = default;
    // The library object (nothing to do while there is none, or no data folder).
    static QuitLibrary& standard();

    virtual bool exists() const;
    // Cancels the rescan and the rotation refresh and waits for both to end.
    virtual void stopBackgroundWork();
    // A quit refused: the work that stopBackgroundWork() ended is started again.
    virtual void resumeBackgroundWork();
    virtual bool changed() const;
    // True when the database file already holds the library as a save would write it.
    virtual bool matchesFile() const;
    // False after a load that did not finish, and while a library read in part waits for
    // the operator's choice: nothing is written from it.
    virtual bool loadedWhole() const;
    // True when the new database file is in place.
    virtual bool saveLibrary();
    virtual bool saveRotationCache();
    // The category files and the rotation cache, the database file left as it is.
    virtual bool saveCompanions();
    // The whole library into a new file at `path`, the database file left as it is.
    virtual bool saveCopy(const QString& path);

  private:
    bool rescanStopped_ = false;
    bool rotationStopped_ = false;
};

// The library's part of the quit: background work joined first, then the save. False when a
// library that changed could not be saved, so that the quit can be refused and nothing lost
// (a library not loaded whole is never saved, nor the files beside it, and does not hold
// the quit).
bool saveLibraryForQuit(QuitLibrary& library);

// A quit that nobody may be there to answer (the system's, a script's) goes ahead when the
// library could not be saved: the library is written beside the program's state instead
// ("Kelvara/Unsaved Libraries" in $XDG_STATE_HOME, or the temporary folder when that cannot
// be written), its file left as it was. Returns the copy's path, empty when none was written.
QString keepUnsavedLibrary(QuitLibrary& library, const QDateTime& now);
