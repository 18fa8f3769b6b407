/*
 * Keeps the entries in a vector in building order and maps each name to its position there; a
 * repeated name is refused before either container changes.
 */
#include "app/menus/MenuNameIndex.h"

#include "core/RuntimeException.h"

void MenuNameIndex::add(const QString& name, const MenuIndexEntry& entry) {
    if (byName_.contains(name))
        throw RuntimeException(QStringLiteral("Menu item name used twice: ") + name);
    // Must precede push_back: the size is then the new entry's position, 0 for the first.
    byName_.insert(name, entries_.size());
    entries_.push_back(entry);
}

QAction* MenuNameIndex::item(const QString& name) const {
    const MenuIndexEntry* found = entry(name);
    return found ? found->action : nullptr;
}

const MenuIndexEntry* MenuNameIndex::entry(const QString& name) const {
    const auto it = byName_.constFind(name);
    return it == byName_.constEnd() ? nullptr : &entries_[*it];
}
