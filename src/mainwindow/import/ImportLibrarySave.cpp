/*
 * Finishes an import that added tracks: sorts the library, refreshes what shows it, then saves, so
 * that the saved data already has the new order.
 */
#include "mainwindow/import/ImportLibrarySave.h"

#include "core/TR.h"
#include "core/UiServices.h"
#include "library/zuDb.h"
#include "mainwindow/import/ImportRunHost.h"
#include "platform/Seam.h"

void saveLibraryAfterImport(zuDb& db, autoimport::ImportProgress& progress, int added) {
    // A zero count leaves the database unsorted and unsaved.
    if (added <= 0) return;
    progress.updateProgressTask(TR::TRSortingLibrary_ell());
    db.sortDatabase(-1);
    Seam<encodedecode::MainWindowService>::get().displaysongs(false);
    db.shoeboxRefresh();
    db.updateCatLists();
    db.libraryChanged(true);
    progress.updateProgressTask(TR::TRSavingLibrary_ell());
    db.saveDatabase();
}
