#pragma once
// The localized texts that loading and saving the library show.
#include <QString>

namespace TR {

QString TRLoadingLibrary_ell();
QString TRSortingLibrary_ell();
QString TRSavingLibrary_ell();
QString TRThereWasAnErrorSavingTheLibraryDatabaseFile_();
QString TRScanningTags_ell();
QString TRFixingTags_ell();

}  // namespace TR
