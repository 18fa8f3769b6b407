/*
 * Gives other modules the library's texts, file lookup, loading and entry resolution by forwarding
 * to the one shared library object. The plain text reads go through a helper that holds the shared
 * lock, while lookup, loading, resolution and the category refresh call the library without taking
 * it here.
 */
#include "mainwindow/LibraryBridge.h"

#include "library/zuDb.h"
#include "library/zuDbMod.h"
#include "mainwindow/LibraryWindowServices.h"
#include "mainwindow/form1.h"

namespace {

// The plain auto return type gives the result by value, and it is built before the lock's
// destructor runs, so a caller never holds a reference into records after the lock is released.
template <class F>
auto read(F&& f) {
    zuDb& library = zuDbMod::zuData();
    zuDbData::ReadLock lock(library);
    return f(library);
}

}  // namespace

QString LibraryBridge::displayTitleAndArtist(std::int64_t index, int sortMode, bool flag) {
    return read([&](zuDb& l) { return l.displayTitleAndArtist(index, sortMode, flag); });
}
QString LibraryBridge::title(std::int64_t index, int sortMode) {
    return read([&](zuDb& l) { return l.title(index, sortMode); });
}
QString LibraryBridge::filepath(std::int64_t index, int sortMode) {
    return read([&](zuDb& l) { return l.filepath(index, sortMode); });
}
QString LibraryBridge::filepathDisplayed(std::int64_t index, int sortMode) {
    return read([&](zuDb& l) { return l.filepathDisplayed(index, sortMode); });
}
QString LibraryBridge::categories(std::int64_t index, int sortMode) {
    return read([&](zuDb& l) { return l.categories(index, sortMode); });
}
QString LibraryBridge::UniqueID(std::int64_t index, int sortMode) {
    return read([&](zuDb& l) { return l.UniqueID(index, sortMode); });
}

// The search may write a found location back into the record, so it takes no read lock.
QFileInfo LibraryBridge::getSongFile(std::int64_t index, int sortMode, bool askUser) {
    return zuDbMod::zuData().getSongFile(index, sortMode, askUser);
}

void LibraryBridge::dbLoad() {
    if (!zuDbMod::hasZuData()) {
        // When the installed service is not a form1 the cast gives null, and makeLibrary then
        // installs just the progress and host services, leaving out those that need a window.
        auto* window = dynamic_cast<form1*>(&Seam<encodedecode::MainWindowService>::get());
        zuDbMod::setZuData(LibraryWindowServices::makeLibrary(window));
    }
    zuDb& library = zuDbMod::zuData();
    library.dbLoad();
    // The category lists and the length cache come after the load, so that they are built from the
    // records just read.
    library.updateCatLists();
    library.fillLengthCache();
}

std::int64_t LibraryBridge::resolvePlaylistRecord(const QString& line, const QString& path,
                                                  const QString& uniqueID, bool importMissing,
                                                  bool withProgress, bool probeOnly) {
    return zuDbMod::zuData().resolvePlaylistRecord(line, path, uniqueID, importMissing,
                                                   withProgress, probeOnly);
}

void LibraryBridge::updateCatLists() { zuDbMod::zuData().updateCatLists(); }
