#pragma once
// One row of a menu's table: where the item goes, its name, text, shortcut and automatic
// enabling. The builders append the rows in display order, a title before its items and a
// submenu's own item before the items inside it.
#include "core/TR.h"

enum class MenuItemKind {
    Item,     // an ordinary item
    Quit,     // the quit command
    Prefs,    // the preferences command
    Apple,    // About, updates and full screen
    Submenu,  // an item with children
};

struct MenuItemRow {
    // The names of the title item and of the submenus down to the parent, joined by "/"
    // ("PlaylistMenu/PlaylistSortBy"); empty for a title item of the menu bar.
    const char* parent;
    const char* name;
    // The text: the localized text of `key` when there is one, else `literal`; "-" makes a
    // separator line.
    TR::Accessor key;
    const char* literal;
    // The shortcut text; null where the shortcut step is skipped (separators, submenus).
    const char* shortcut;
    bool autoEnabled;
    MenuItemKind kind = MenuItemKind::Item;
    bool visible = true;
};
