#pragma once
// Localized texts: each function returns the text for the system language, or the English
// default where no translation is installed.
#include <QString>

namespace TR {

QString TRAnUnexpectedErrorOccurredAt_XTime();
QString TRKelvaraWillAttemptToContinue_ell();
QString TRMissingFile_col();
QString TRBadAlias();
QString TRErrorOpeningURLStream();
QString TRThereIsAPlayErrorWith();
QString TROK();
QString TRRemove();
QString TRFind();
QString TRScanForAllMissingFiles();
QString TRminutes();
QString TRhours();
QString TRDays();
QString TRSelect();
QString TRSelectAKelvaraDataFolder_();
QString TRThatFolderDoesNotContainTheCorrectFilesToBeAKelvaraDataFolder_();
QString TRUncategorized();

}  // namespace TR
