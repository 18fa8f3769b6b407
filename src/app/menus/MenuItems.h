#pragma once
// Named access to the items of the program's one menu bar: `menuitems::FileQuit()` and the
// others, one function per item that other code enables, checks, shows or retitles. Each
// looks its item up afresh in the menu bar (which is never replaced and loses no item), so
// two calls reach the same object and a state set through one is read back through the
// other. Without a menu bar, or for a name it does not hold, they throw. Main thread only.
#include <QString>

#include "app/menus/MenuItemRow.h"

class QAction;

namespace menuitems {

// The item of that exact name in the shared menu bar; throws when there is none.
QAction& item(const QString& name);
// What kind of item it is: the quit, preferences and application-menu items, else Item
// (submenus and titles included).
MenuItemKind kindOf(const QAction& action);

// clang-format off
#define KELVARA_MENU_ITEMS(X)                                                                  \
    X(File) X(FilePreview) X(UntitledMenu20) X(FileNoteRequest) X(FileRequests)                \
    X(FileAdminMode) X(FileEdit) X(FileShowHistory) X(FileShowFile) X(FileRemoveFile)          \
    X(FileSaveLibrary) X(FileLibraryTools) X(LibraryToolsReImportTags)                         \
    X(FileUpdateResourceTags) X(LibraryToolsRefreshPlayCounts) X(FileSelectUserDataFolder)     \
    X(LibraryToolsSyncNetworkedLibrary) X(librarytoolsdivider2)                                \
    X(LibraryToolsLibraryTextCleaner) X(LibraryToolsLibraryFileRenamer)                        \
    X(LibraryToolsLogMerge) X(FileCloseWindow) X(FileQuit) X(UntitledMenu12) X(EditSelectAll)  \
    X(PlaylistMenu) X(PlaylistStartStop) X(PlaylistStartPlaylist) X(PlaylistStopPlaylist)      \
    X(PlaylistSegueAdvance) X(PlaylistAutoseg) X(PlaylistEventsOn) X(PlaylistRulesOn)          \
    X(PlaylistSettingsMenu) X(PlaylistPlaylistEvents) X(PlaylistPlaylistScheduler)             \
    X(PlaylistCategorySettings) X(PlaylistSave) X(PlaylistSaveasCategory) X(PlaylistClear)     \
    X(PlaylistSortBy) X(SortByBPMAscending) X(SortByBPDescending) X(PlaylistRandomize)         \
    X(PlaylistDuplicateTrack) X(PlaylistCuePositionBack) X(PlaylistCuePositionForward)         \
    X(Playback) X(PlaybackMixer) X(PlaybackSoundEffects) X(playbackdivider1) X(PlaybackPause)  \
    X(PlaybackRew) X(PlaybackFF) X(PlaybackEnd) X(PlaybackVolumeUp) X(PlaybackVolumeDown)      \
    X(PlaybackMicOnOff) X(PlaybackUseKeynoteShorcuts) X(videomenu) X(VideoOnWithVideoTrack)    \
    X(VideoAlwaysOn) X(VideoAlwaysOff) X(VideoOnlyShowAmbient) X(VideoHalfSize)                \
    X(VideoNativeSize) X(VideoDoubleSize) X(VideoFixedSize360p) X(VideoFixedSize720p)          \
    X(VideoFixedSize1080p) X(VideoFullScreen) X(VideoFullScreenStretch)                        \
    X(VideoFullScreenZoomCrop) X(VideoHideMenubarWhenFull) X(VideoAmbientPlaylist)             \
    X(VideoOverlayOptions) X(HelpOnlineManual) X(HelpKeyboardShortcuts) X(HelpCheckForUpdates) \
    X(HelpKelvaraFAQ) X(HelpTechSupport) X(HelpReviewontheAppStore) X(HelpVisitKelvara)        \
    X(AppleAboutKelvara) X(AppleCheckForUpdates) X(AppleCheckForUpdatesSeperator)              \
    X(AppleFullScreen) X(FilePreferences)
// clang-format on

#define KELVARA_MENU_ITEM_ACCESSOR(name) \
    inline QAction& name() { return item(QStringLiteral(#name)); }
KELVARA_MENU_ITEMS(KELVARA_MENU_ITEM_ACCESSOR)
#undef KELVARA_MENU_ITEM_ACCESSOR

}  // namespace menuitems
