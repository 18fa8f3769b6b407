/*
 * Turns an item's name into its QAction through the shared menu bar, throwing instead of handing
 * back null, and reads an item's kind from the menu role that Qt keeps on the action.
 */
#include "app/menus/MenuItems.h"

#include <QAction>

#include "app/menus/Menu.h"
#include "core/RuntimeException.h"

namespace menuitems {

QAction& item(const QString& name) {
    if (!Menu::exists()) throw RuntimeException(QStringLiteral("No menu bar for ") + name);
    QAction* found = Menu::instance().item(name);
    if (!found) throw RuntimeException(QStringLiteral("No menu item named ") + name);
    return *found;
}

MenuItemKind kindOf(const QAction& action) {
    switch (action.menuRole()) {
        case QAction::QuitRole:
            return MenuItemKind::Quit;
        case QAction::PreferencesRole:
            return MenuItemKind::Prefs;
        case QAction::ApplicationSpecificRole:
            return MenuItemKind::Apple;
        // A new QAction has TextHeuristicRole, which also lands here.
        default:
            return MenuItemKind::Item;
    }
}

}  // namespace menuitems
