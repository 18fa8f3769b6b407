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
bool QuitLibrary::loadedWhole() const { return zuDbMod::zuData().libraryLoadedWhole(); }

bool QuitLibrary::saveLibrary() {
    zuDbMod::zuData().saveDatabase();
    return zuDbMod::zuData().lastSaveSucceeded();
}

bool QuitLibrary::saveRotationCache() { return zuDbMod::zuData().saveShoeboxRotationCache(); }

bool saveLibraryForQuit(QuitLibrary& library) {
    if (!library.exists()) return true;
    // A rescan or refresh still at work would change the library while it is written.
    library.stopBackgroundWork();
    if (library.changed()) return library.saveLibrary() || !library.loadedWhole();
    // The rotation places are told when they cannot be written, but do not hold the quit.
    library.saveRotationCache();
    return true;
}
