#pragma once
// The options menu of an events list row (its Options cell): which of Default, Interrupt,
// Priority, Resume and Block the row's trigger and action allow, which are ticked, the
// Options text a choice leads to, and the help tag a cell's flag shows.
#include <QString>

namespace events {

class EventOptionsMenu {
  public:
    // The menu's items, in menu order (separators between Default and Interrupt and between
    // Priority and Resume).
    enum Item { Default, Interrupt, Priority, Resume, Block };

    EventOptionsMenu(const QString& timeCell, const QString& eventCell, const QString& options);

    bool enabled(Item item) const;
    bool ticked(Item item) const;
    static QString text(Item item);

    // The Options text after choosing the item: Default empties it; a flag flips, and a flag
    // that is now ticked sets and clears the others by the option rules.
    QString choose(Item item) const;

    // The help tag over an Options cell; empty for none.
    static QString help(const QString& options);

  private:
    bool control_ = false;
    bool canInterrupt_ = false;
    bool canResume_ = false;
    bool ticked_[5] = {};
};

}  // namespace events
