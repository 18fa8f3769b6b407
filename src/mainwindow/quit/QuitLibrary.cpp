#include "mainwindow/quit/QuitLibrary.h"

#include <QDir>
#include <QFileInfo>

#include "core/encodedecode_state.h"
#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "platform/files/FolderMaking.h"
#include "platform/files/StateFolder.h"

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
    rescanStopped_ = library.RefreshDatabaseThread().isRunning();
    rotationStopped_ = library.shoeboxRefreshRunning();
    library.RefreshDatabaseThread().cancelAndJoin();
    library.shoeboxRefreshCancel();
}

// Each starts over from its beginning: what the stopped run had done is done again.
void QuitLibrary::resumeBackgroundWork() {
    if (!rescanStopped_ && !rotationStopped_) return;
    zuDb& library = zuDbMod::zuData();
    if (rescanStopped_) library.refreshDatabaseInBackground();
    if (rotationStopped_) library.shoeboxRefresh();
    rescanStopped_ = rotationStopped_ = false;
}

bool QuitLibrary::changed() const { return zuDbMod::zuData().libraryChanged(); }
bool QuitLibrary::matchesFile() const { return zuDbMod::zuData().databaseMatchesFile(); }
bool QuitLibrary::loadedWhole() const { return zuDbMod::zuData().libraryLoadedWhole(); }

bool QuitLibrary::saveLibrary() {
    zuDbMod::zuData().saveDatabase();
    return zuDbMod::zuData().lastSaveSucceeded();
}

bool QuitLibrary::saveCopy(const QString& path) { return zuDbMod::zuData().saveDatabaseCopy(path); }

bool QuitLibrary::saveRotationCache() { return zuDbMod::zuData().saveShoeboxRotationCache(); }
bool QuitLibrary::saveCompanions() { return zuDbMod::zuData().saveCompanionFiles(); }

bool saveLibraryForQuit(QuitLibrary& library) {
    if (!library.exists()) return true;
    // A rescan or refresh still at work would change the library while it is written.
    library.stopBackgroundWork();
    // A library known to be short (a load that stopped, a damaged file's tracks waiting for
    // the operator's choice) writes nothing, not even the files beside the library, and
    // holds no quit: the operator was told when it was loaded.
    if (!library.loadedWhole()) return true;
    // The file's own bytes decide, not the change flag: a flag set by a change that lives
    // beside the file does not rewrite it, and a change whose code never set the flag (a
    // play count at the last moment) is not lost.
    if (!library.matchesFile()) return library.saveLibrary();
    // The files beside it are told when they cannot be written, but do not hold the quit.
    if (library.changed()) {
        library.saveCompanions();
    } else {
        library.saveRotationCache();
    }
    return true;
}

QString keepUnsavedLibrary(QuitLibrary& library, const QDateTime& now) {
    const QString name = QStringLiteral("Kelvara Database unsaved ") +
                         now.toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    for (const QString& folder :
         {platform::programStateFolder() + QStringLiteral("/Unsaved Libraries"),
          QDir::tempPath()}) {
        if (!platform::makeFolders(folder)) continue;
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path)) continue;
        if (library.saveCopy(path)) return path;
    }
    return QString();
}
