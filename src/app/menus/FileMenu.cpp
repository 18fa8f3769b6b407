// The File menu: finding and browsing, requests, the administration mode and the track's
// information, importing and removing, the library's saving and its tools, closing,
// printing and quitting.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

// Matches the object name of the title item, which Menu::File builds before these rows; parentMenu
// looks the name up among the titles and throws when it finds none.
constexpr const char* kFile = "File";
// A path, split at the slash: parentMenu finds the title File first, then its direct child
// FileLibraryTools. The submenu's own row must therefore stand above the rows that use this path,
// or building the menu throws.
constexpr const char* kTools = "File/FileLibraryTools";
constexpr MenuItemKind kSub = MenuItemKind::Submenu;

// Row order is the order on screen, since buildItem appends each item to its parent. A text key
// wins over the literal, and a literal of "-" becomes a separator. The second column is the name
// handlers are registered under, so a changed name must change there too. The flag after the
// shortcut lets the enabling pass switch the item on when a handler is known; FileCloseWindow has
// it false and waits for an enabling routine, such as the one MenuCloseWindowCommand sets.
const MenuItemRow kFileRows[] = {
    {kFile, "FileFind", TR::TRFind, nullptr, "Cmd+F", true},
    {kFile, "FileShowCategory", TR::TRBrowseCategories_ell, nullptr, "Cmd+J", true},
    {kFile, "FilePreview", TR::TRPreview, nullptr, "Cmd+U", true},
    {kFile, "UntitledMenu20", nullptr, "-", nullptr, false},
    {kFile, "FileNoteRequest", TR::TRNoteRequest_ell, nullptr, "Cmd+N", true},
    {kFile, "FileRequests", TR::TRShowRequests, nullptr, "", true},
    {kFile, "UntitledMenu19", nullptr, "-", nullptr, false},
    {kFile, "FileAdminMode", TR::TRAdministrationMode, nullptr, "", true},
    {kFile, "FileEdit", TR::TREditInfo_ell, nullptr, "Cmd+I", true},
    {kFile, "FileEditCategories", TR::TREditCategories_ell, nullptr, "Cmd+E", true},
    {kFile, "FileShowHistory", TR::TRShowHistory_ell, nullptr, "Cmd+Shift+H", true},
    {kFile, "FileShowFile", TR::TRShowFile, nullptr, "Cmd+Option+R", true},
    {kFile, "UntitledMenu18", nullptr, "-", nullptr, false},
    {kFile, "FileImport", TR::TRImport_ell, nullptr, "Cmd+Option+I", true},
    {kFile, "FileRemoveFile", TR::TRRemoveFile_ell, nullptr, "Cmd+Delete", true},
    {kFile, "FileRemoveFolders", TR::TRRemoveFolders_ell, nullptr, "", true},
    {kFile, "UntitledMenu16", nullptr, "-", nullptr, false},
    {kFile, "FileSaveLibrary", TR::TRSaveLibrary, nullptr, "Cmd+Shift+S", true},
    {kFile, "FileLibraryTools", TR::TRLibraryTools, nullptr, nullptr, true, kSub},
    {kTools, "FileScanforMissingFiles", TR::TRScanForMissingFiles, nullptr, "", true},
    {kTools, "FileScanforDuplicateFiles", TR::TRScanForDuplicates_ell, nullptr, "", true},
    {kTools, "LibraryToolsReImportTags", TR::TRImportID3_AACTags_ell, nullptr, "", true},
    {kTools, "FileUpdateResourceTags", TR::TRUpdateKelvaraTags, nullptr, "", true},
    {kTools, "LibraryToolsRefreshPlayCounts", TR::TRRefreshPlayCounts, nullptr, "", true},
    {kTools, "UntitledMenu15", nullptr, "-", nullptr, false},
    {kTools, "FileExportLibrary", TR::TRExportLibraryAsText_ell, nullptr, "", true},
    {kTools, "FileImportLibrary", TR::TRImportLibraryAsText_ell, nullptr, "", true},
    {kTools, "FileSelectUserDataFolder", TR::TRSelectKelvaraDataFolder_ell, nullptr, "", true},
    {kTools, "LibraryToolsSyncNetworkedLibrary", TR::TRSyncSharedLibrary, nullptr, "", true},
    {kTools, "librarytoolsdivider2", nullptr, "-", nullptr, false},
    {kTools, "LibraryToolsLibraryTextCleaner", TR::TRLibraryTextCleaner_ell, nullptr, "", true},
    {kTools, "LibraryToolsLibraryFileRenamer", TR::TRFileRenamer_ell, nullptr, "", true},
    {kTools, "LibraryToolsLogMerge", nullptr, "Log Merge...", "", true},
    {kFile, "UntitledMenu14", nullptr, "-", nullptr, false},
    {kFile, "FileCloseWindow", TR::TRCloseWindow, nullptr, "Cmd+W", false},
    {kFile, "prefspace2", nullptr, "-", nullptr, false},
    {kFile, "FilePrint", TR::TRPrint_ell, nullptr, "Cmd+P", true},
    {kFile, "FileQuit", nullptr, "&Quit", "Cmd+Q", true, MenuItemKind::Quit},
};

}  // namespace

// The span refers to the static table without copying it, so it stays valid after the call.
std::span<const MenuItemRow> fileMenuRows() { return kFileRows; }

}  // namespace menutables
