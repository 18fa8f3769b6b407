// The library scan entry points: each runs its scan under its error trap.
#include "core/CatchAll.h"
#include "library/LibraryScanControl.h"
#include "library/zuDb.h"

void zuDb::refreshDatabase(LibraryWorkerThread* thread) {
    catchAll("zuDb.refreshDatabase", [&] { scans_.fullScan(thread); });
}

void zuDb::refreshDatabaseQuickScan(bool background) {
    catchAll("zuDb.refreshDatabaseQuickScan", [&] { scans_.quickScan(background); });
}
