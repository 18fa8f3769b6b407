/*
 * Returns the library's progress and error texts, translated anew at each call, so a translator
 * installed later takes effect from the next call.
 */
#include "core/TR_library.h"

#include <QCoreApplication>

namespace TR {
namespace {

// The literal is lookup key and fallback in one: rewording it here alone detaches it from its
// translations.
QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRLoadingLibrary_ell() { return tr("Loading Library..."); }
QString TRSortingLibrary_ell() { return tr("Sorting Library..."); }
QString TRSavingLibrary_ell() { return tr("Saving Library..."); }
QString TRThereWasAnErrorSavingTheLibraryDatabaseFile_() {
    return tr("There was an IO error saving the Library database file.");
}
QString TRScanningTags_ell() { return tr("Scanning Tags..."); }
QString TRFixingTags_ell() { return tr("Fixing Tags..."); }

}  // namespace TR
