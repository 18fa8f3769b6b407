// The six menus of the menu bar, left to right. The items of File, Playback, Video and Help
// come with their own menus' tables.
#include "app/menus/MenuTables.h"

namespace menutables {
namespace {

const MenuItemRow kTitles[] = {
    {"", "File", TR::TRFile, nullptr, nullptr, false},
    {"", "UntitledMenu12", TR::TREdit, nullptr, nullptr, false},
    {"", "PlaylistMenu", TR::TRPlaylist, nullptr, nullptr, false},
    {"", "Playback", TR::TRPlayback, nullptr, nullptr, false},
    {"", "videomenu", TR::TRVideo, nullptr, nullptr, false},
    {"", "myHelpMenu", TR::TRHelp, nullptr, nullptr, false},
};

}  // namespace

std::span<const MenuItemRow> titleRows() { return kTitles; }

}  // namespace menutables
