// The Playlist menu: transport, the three automations and their set-up windows, opening and
// saving, the Sort By and Insert Break submenus, random fill, the cue position and the log.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

// Parent path of the rows that sit directly in the menu; it has to equal the title item's name, as
// this text alone says where a row belongs.
constexpr const char* kPl = "PlaylistMenu";
// The part after the slash repeats the name of the PlaylistSortBy row below. If one is renamed the
// other must follow, or the sort rows name a parent that does not exist.
constexpr const char* kSort = "PlaylistMenu/PlaylistSortBy";
// Tied in the same way to the PlaylistInsertBreak row.
constexpr const char* kBreak = "PlaylistMenu/PlaylistInsertBreak";
// Given only on the two rows that open a submenu; a row that ends at autoEnabled is an ordinary
// Item by the default in MenuItemRow.
constexpr MenuItemKind kSub = MenuItemKind::Submenu;

// Keep each submenu row ahead of the rows that name it as parent. Separators need names of their
// own too, because MenuNameIndex::add throws on a repeated name. An item without a shortcut has
// "", which toKeySequence turns into an empty sequence, while separators and submenus have null.
// The doubled escapes in the Autoseg, Events and Rules rows leave two backslash characters in the
// text, the spelling keyNamed expects. The binding can differ from the text: Cmd+Option+T ends up
// as Ctrl+Alt+Shift+T, but Cmd+Option+S stays Ctrl+Alt+S.
const MenuItemRow kPlaylistRows[] = {
    {kPl, "PlaylistStartStop", TR::TRStart_StopToggle, nullptr, "Cmd+Option+G", false},
    {kPl, "PlaylistStartPlaylist", TR::TRStart, nullptr, "Cmd+[", false},
    {kPl, "PlaylistStopPlaylist", TR::TRStop, nullptr, "Cmd+]", false},
    {kPl, "PlaylistSegueAdvance", TR::TRSegueNow, nullptr, "Cmd+/", false},
    {kPl, "UntitledMenu11", nullptr, "-", nullptr, false},
    {kPl, "PlaylistAutoseg", TR::TRAutoSegOn, nullptr, "Cmd+\\\\", true},
    {kPl, "PlaylistEventsOn", TR::TREventsOn, nullptr, "Cmd+Shift+\\\\", true},
    {kPl, "PlaylistRulesOn", TR::TRRulesOn, nullptr, "Cmd+Control+\\\\", true},
    {kPl, "PlaylistSettingsMenu", TR::TRSettings_ell, nullptr, "Cmd+T", true},
    {kPl, "PlaylistPlaylistEvents", TR::TREvents_ell, nullptr, "Cmd+Shift+T", true},
    {kPl, "PlaylistPlaylistScheduler", TR::TRScheduler_ell, nullptr, "Cmd+Option+T", true},
    {kPl, "PlaylistCategorySettings", TR::TRCategorySettings_ell, nullptr, "Cmd+Control+T", true},
    {kPl, "UntitledMenu10", nullptr, "-", nullptr, false},
    {kPl, "PlaylistLoad", TR::TROpen_ell, nullptr, "Cmd+O", true},
    {kPl, "PlaylistSave", TR::TRSave_ell, nullptr, "Cmd+S", false},
    {kPl, "PlaylistSaveasCategory", TR::TRSaveAsCategory_ell, nullptr, "Cmd+Option+S", false},
    {kPl, "PlaylistClear", TR::TRClear, nullptr, "Cmd+K", false},
    {kPl, "PlaylistClearRedPlayedMarks", TR::TRClearRedPlayedMarks, nullptr, "", true},
    {kPl, "UntitledMenu9", nullptr, "-", nullptr, false},
    {kPl, "PlaylistSortBy", TR::TRSortBy, nullptr, nullptr, true, kSub},
    {kSort, "SortbyTitle", TR::TRTitle, nullptr, "", true},
    {kSort, "SortbyArtist", TR::TRArtist, nullptr, "", true},
    {kSort, "SortbyAlbum", TR::TRAlbum, nullptr, "", true},
    {kSort, "SortbyYear", TR::TRYear, nullptr, "", true},
    {kSort, "SortByTime", TR::TRTime, nullptr, "", true},
    {kSort, "SortByBPMAscending", TR::TRBPMAscending, nullptr, "", true},
    {kSort, "SortByBPDescending", TR::TRBPMDescending, nullptr, "", true},
    {kSort, "SortByPlayCount", TR::TRPlayCount, nullptr, "", true},
    {kSort, "SortbyPopularity", TR::TRPopularity, nullptr, "", true},
    {kSort, "SortbyMood", TR::TRMood, nullptr, "", true},
    {kSort, "SortbyHighestChart", TR::TRHighestChart, nullptr, "", true},
    {kSort, "SortByDateAdded", TR::TRDateAdded, nullptr, "", true},
    {kSort, "SortByCategory", TR::TRCategory, nullptr, "", true},
    {kSort, "UntitledMenu8", nullptr, "-", nullptr, true},
    {kSort, "SortByReverseSort", TR::TRReverseSort, nullptr, "", true},
    {kPl, "PlaylistInsertBreak", TR::TRInsertBreak, nullptr, nullptr, true, kSub},
    {kBreak, "InsertBreakCurrentSelection", TR::TRCurrentSelection, nullptr, "Cmd+B", true},
    {kBreak, "InsertBreakNextPosition", TR::TRNextPosition, nullptr, "Cmd+Option+B", true},
    {kBreak, "InsertBreakLastPosition", TR::TRLastPosition, nullptr, "Cmd+Control+B", true},
    {kPl, "PlaylistAdd5Random", TR::TRAdd5Random, nullptr, "Cmd+5", true},
    {kPl, "PlaylistRandomize", TR::TRRandomize, nullptr, "Cmd+R", false},
    {kPl, "PlaylistDuplicateTrack", TR::TRDuplicateTrack, nullptr, "Cmd+D", false},
    {kPl, "PlaylistRemoveDuplicates", TR::TRRemoveDuplicates, nullptr, "", true},
    {kPl, "UntitledMenu7", nullptr, "-", nullptr, false},
    {kPl, "PlaylistCuePositionBack", TR::TRCuePositionBack, nullptr, "Cmd+;", false},
    {kPl, "PlaylistCuePositionForward", TR::TRCuePositionForward, nullptr, "Cmd+'", false},
    {kPl, "UntitledMenu6", nullptr, "-", nullptr, false},
    {kPl, "PlaylistShowLog", TR::TRShowLog, nullptr, "Cmd+L", true},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed, and it stays
// valid because the array is static.
std::span<const MenuItemRow> playlistMenuRows() { return kPlaylistRows; }

}  // namespace menutables
