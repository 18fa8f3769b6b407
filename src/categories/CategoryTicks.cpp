/*
 * Changes the caller's tick vector in place and keeps no state between calls. Each handler applies
 * its own rule for the row acted on, and the click and Space handlers share one rule that keeps
 * row 0 exclusive.
 */
#include "categories/CategoryTicks.h"

#include <algorithm>

namespace categories {

namespace {

// Passing ticks.size() as `except` spares no row, since no index reaches it.
void clearFrom(Ticks& ticks, size_t first, size_t except) {
    for (size_t r = first; r < ticks.size(); ++r) {
        if (r != except) ticks[r] = Tick::Off;
    }
}

// The none row on clears every category; a category on or off clears the none row.
void applyNoneRule(Ticks& ticks, size_t row) {
    if (row == 0) {
        if (ticks[0] == Tick::On) clearFrom(ticks, 1, ticks.size());
    } else {
        // Runs even when the category was just turned off.
        ticks[0] = Tick::Off;
    }
}

}  // namespace

TickKeys clickKeys(Qt::KeyboardModifiers held) {
    return {held.testFlag(Qt::ControlModifier),
            held.testFlag(Qt::MetaModifier) || held.testFlag(Qt::AltModifier)};
}

bool spaceKeepsTicks(Qt::KeyboardModifiers held) {
    return held.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier);
}

void boxChanged(Ticks& ticks, int row, TickKeys keys) {
    if (row < 0 || static_cast<size_t>(row) >= ticks.size()) return;
    const auto r = static_cast<size_t>(row);
    applyNoneRule(ticks, r);
    if (r == 0) return;
    // With both keys held, Control clears first and Command then copies row r over every category,
    // so Command decides the result.
    if (keys.control) clearFrom(ticks, 0, r);
    if (keys.command) {
        for (size_t i = 1; i < ticks.size(); ++i) ticks[i] = ticks[r];
    }
}

void spacePressed(Ticks& ticks, int row, bool control) {
    if (row < 0 || static_cast<size_t>(row) >= ticks.size()) return;
    const auto r = static_cast<size_t>(row);
    if (control) {
        ticks[r] = ticks[r] == Tick::On ? Tick::Off : Tick::On;
    } else {
        // After this a ticked row ends ticked again, never off.
        clearFrom(ticks, 0, ticks.size());
        ticks[r] = Tick::On;
    }
    applyNoneRule(ticks, r);
}

void tickOnly(Ticks& ticks, int row) {
    // An out-of-range row still clears everything.
    clearFrom(ticks, 0, ticks.size());
    if (row >= 0 && static_cast<size_t>(row) < ticks.size())
        ticks[static_cast<size_t>(row)] = Tick::On;
}

int firstAtOrAfter(const QStringList& names, int from, const QString& typed) {
    for (int i = std::max(0, from); i < names.size(); ++i) {
        // Suits ascending names: "k" in Jazz, Pop, Rock gives 1.
        if (names[i].left(typed.size()).compare(typed, Qt::CaseInsensitive) >= 0) return i;
    }
    return -1;
}

}  // namespace categories
