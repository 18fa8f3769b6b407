#pragma once
// The tick rules of the category editor's list, on the ticks alone. Row 0 is the none row,
// rows 1 and on the categories. A tick is on or off, never a third state; the none row and
// the categories exclude each other.
#include <QtCore/qnamespace.h>

#include <QString>
#include <QStringList>
#include <vector>

namespace categories {

enum class Tick { Off, On };
using Ticks = std::vector<Tick>;

// The keys held with a click or Space. Command is the Control key, Control the Meta key.
struct TickKeys {
    bool command = false;
    bool control = false;
};

// The keys of a click, in the program's key mapping: Command is the Ctrl key; Control is the
// Meta key, or Alt where the desktop keeps Meta.
TickKeys clickKeys(Qt::KeyboardModifiers held);

// Whether Space (or Return) adds to the ticks and keeps the others: with Control held, and
// with Ctrl too, so that the key never needs Super+Space, which the desktop-wide segue takes.
bool spaceKeepsTicks(Qt::KeyboardModifiers held);

// After the operator changed the box of `row` (its new state already in `ticks`): the none
// row clears the categories; a category clears the none row, then Control leaves it the
// only tick and Command gives every other category its state.
void boxChanged(Ticks& ticks, int row, TickKeys keys);

// Space on the selected row: without Control it becomes the only tick (toggled first, so a
// ticked row stays ticked); with Control it toggles and the others stay.
void spacePressed(Ticks& ticks, int row, bool control);

// The double click's rule: `row` alone ticked.
void tickOnly(Ticks& ticks, int row);

// The first of names[from..] whose leading characters, as many as `typed` has, compare equal
// to or after `typed` ignoring case; -1 when none does.
int firstAtOrAfter(const QStringList& names, int from, const QString& typed);

}  // namespace categories
