#include "core/TR.h"

#include <QCoreApplication>

namespace TR {
namespace {

QString tr(const char* english) { return QCoreApplication::translate("TR", english); }

}  // namespace

QString TRAnUnexpectedErrorOccurredAt_XTime() { return tr("An unexpected error occurred at"); }
QString TRKelvaraWillAttemptToContinue_ell() { return tr("Kelvara will attempt to continue..."); }
QString TRMissingFile_col() { return tr("Missing File:"); }
QString TRBadAlias() { return tr("Bad Alias"); }
QString TRErrorOpeningURLStream() { return tr("Error opening URL stream"); }
QString TRThereIsAPlayErrorWith() { return tr("There is a play error with"); }
QString TROK() { return tr("OK"); }
QString TRRemove() { return tr("Remove"); }
QString TRFind() { return tr("Find"); }
QString TRScanForAllMissingFiles() { return tr("Scan for all missing files"); }
QString TRminutes() { return tr("minutes"); }
QString TRhours() { return tr("hours"); }
QString TRDays() { return tr("Days"); }
QString TRSelect() { return tr("Select"); }
QString TRSelectAKelvaraDataFolder_() { return tr("Select a Kelvara data folder."); }
QString TRThatFolderDoesNotContainTheCorrectFilesToBeAKelvaraDataFolder_() {
    return tr("That folder does not contain the correct files to be a Kelvara data folder.");
}
QString TRUncategorized() { return tr("Uncategorized"); }

}  // namespace TR
