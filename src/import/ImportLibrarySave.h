#pragma once
// The end of an import that added records: the library sorted, the main window's lists and the
// rotations refreshed, the library marked changed and saved, the progress window naming each
// step. Nothing happens when nothing was added.
namespace autoimport {
class ImportProgress;
}
class zuDb;

void saveLibraryAfterImport(zuDb& db, autoimport::ImportProgress& progress, int added);
