/*
 * Nothing is done for a count of zero or less; otherwise the sort precedes the refreshes, and the
 * save comes last, when the records are in order and marked changed.
 */
#include "import/ImportLibrarySave.h"

#include "core/TR.h"
#include "core/UiServices.h"
#include "import/ImportRunHost.h"
#include "library/zuDb.h"
#include "platform/Seam.h"

void saveLibraryAfterImport(zuDb& db, autoimport::ImportProgress& progress, int added) {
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
