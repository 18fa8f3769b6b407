#pragma once
// The rows of each menu of the menu bar, in display order (MenuItemRow.h).
#include <span>

#include "app/menus/MenuItemRow.h"

namespace menutables {

// The six title items, File to Help.
std::span<const MenuItemRow> titleRows();
// The File menu with its Library Tools submenu.
std::span<const MenuItemRow> fileMenuRows();
// The Edit menu: undo, cut, copy, paste, clear and select all.
std::span<const MenuItemRow> editMenuRows();
// The Playlist menu with its Sort By and Insert Break submenus.
std::span<const MenuItemRow> playlistMenuRows();
// The Playback menu: mixer, pads, transport, deck focus, volume, microphone, keys.
std::span<const MenuItemRow> playbackMenuRows();
// The Video menu: open mode, sizes, full-screen fits, the ambient video override.
std::span<const MenuItemRow> videoMenuRows();
// The Help menu, with the application menu's About and update items at its end.
std::span<const MenuItemRow> helpMenuRows();

}  // namespace menutables
