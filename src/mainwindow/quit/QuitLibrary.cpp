#include "mainwindow/quit/QuitLibrary.h"

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"

QuitLibrary& QuitLibrary::standard() {
    static QuitLibrary library;
    return library;
}

// Without a data folder the library came from nowhere and has nowhere to go.
bool QuitLibrary::exists() const {
    return zuDbMod::hasZuData() && !encodedecode::libpath().isEmpty();
}

void QuitLibrary::stopBackgroundWork() {
    zuDb& library = zuDbMod::zuData();
    library.RefreshDatabaseThread().cancelAndJoin();
    library.shoeboxRefreshCancel();
}

bool QuitLibrary::changed() const { return zuDbMod::zuData().libraryChanged(); }
bool QuitLibrary::matchesFile() const { return zuDbMod::zuData().databaseMatchesFile(); }
bool QuitLibrary::loadedWhole() const { return zuDbMod::zuData().libraryLoadedWhole(); }

bool QuitLibrary::saveLibrary() {
    zuDbMod::zuData().saveDatabase();
    return zuDbMod::zuData().lastSaveSucceeded();
}

bool QuitLibrary::saveRotationCache() { return zuDbMod::zuData().saveShoeboxRotationCache(); }
bool QuitLibrary::saveCompanions() { return zuDbMod::zuData().saveCompanionFiles(); }

bool saveLibraryForQuit(QuitLibrary& library) {
    if (!library.exists()) return true;
    // A rescan or refresh still at work would change the library while it is written.
    library.stopBackgroundWork();
    // The file's own bytes decide, not the change flag: a flag set by a change that lives
    // beside the file does not rewrite it, and a change whose code never set the flag (a
    // play count at the last moment) is not lost.
    if (!library.matchesFile()) return library.saveLibrary() || !library.loadedWhole();
    // The files beside it are told when they cannot be written, but do not hold the quit.
    if (library.changed()) {
        library.saveCompanions();
    } else {
        library.saveRotationCache();
    }
    return true;
}
