/*
 * Returns the scan's texts by looking up their English wording in Qt's translator.
 */
#include "core/TR_scan.h"

#include <QCoreApplication>

namespace TR {
namespace {

QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRCheckingFiles() { return tr("Checking Files"); }
QString TRThereAreNoMissingFilesInTheLibrary_() {
    return tr("There are no missing files in the Library.");
}
QString TRAQuickLibraryScanHasDetectedSomeFilesHaveChangeLocations_() {
    // The adjacent literals join into one key. Its one ". " follows "locations", which is where
    // message and explanation part; a translation has to keep that separator.
    return tr(
        "A quick scan has detected some files have changed locations. A full scan of the "
        "library is required to update file locations, and avoid importing duplicates.");
}

}  // namespace TR
