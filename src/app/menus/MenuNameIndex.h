#pragma once
// The menu items by name, in the order they were built (the menu tree's order). Every item
// of the menu bar, titles, submenus and separators included, is found here by its exact
// name; handlers are matched elsewhere, without regard to case.
#include <QHash>
#include <QString>
#include <vector>

class QAction;

struct MenuIndexEntry {
    QAction* action = nullptr;
    QAction* parent = nullptr;  // the title or submenu item it belongs to; null for a title
    bool autoEnabled = false;
    bool isTitle = false;    // one menu of the menu bar
    bool isSubmenu = false;  // an item with children inside a menu
};

class MenuNameIndex {
  public:
    // Throws when the name is taken: names are unique in the menu bar.
    void add(const QString& name, const MenuIndexEntry& entry);
    // The item of that name, or null.
    QAction* item(const QString& name) const;
    const MenuIndexEntry* entry(const QString& name) const;
    // Every entry in building order.
    const std::vector<MenuIndexEntry>& entries() const { return entries_; }

  private:
    QHash<QString, std::size_t> byName_;
    std::vector<MenuIndexEntry> entries_;
};
