#pragma once
// The localized texts of the library scans.
#include <QString>

namespace TR {

QString TRCheckingFiles();
QString TRThereAreNoMissingFilesInTheLibrary_();
// Two sentences: the question's message and, after ". ", its explanation.
QString TRAQuickLibraryScanHasDetectedSomeFilesHaveChangeLocations_();

}  // namespace TR
