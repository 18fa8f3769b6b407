#pragma once
// The tick rules of the category browser's list, on the ticks alone. Row 0 stands for all
// tracks, row 1 for the tracks without a category, rows 2 and on for one category each.
// After a click, Space or a build either row 0 alone, row 1 alone or one or more categories
// are ticked.
#include <QString>
#include <QStringList>
#include <vector>

namespace catbrowser {

using Ticks = std::vector<bool>;

// The width of the check-box zone at the left of a row as the list opens (the list's first
// column offset): a click at x up to it is on the box.
inline constexpr int kBoxZone = 17;

// A mouse click on `row` at `x`, with Command or Control held (categories::clickKeys):
// a click on the name chooses the row alone, on the box (x up to `boxZone`) adds or removes
// it; Command-click on a name adds or removes it; Control-click chooses it alone;
// Command-click on a category's box gives every category that box's new state.
void click(Ticks& ticks, int row, int x, bool command, bool control, int boxZone = kBoxZone);

// The first visible row after a rebuild of `rows` rows in a list `visible` rows high: the
// first restored tick beyond the first page comes into view, else the remembered position
// stays, both held so that the last page is full.
int scrollAfterBuild(const Ticks& ticks, int rows, double visible, int remembered);

// Space or Return on the selected row: alone unless Control is held, then added or removed.
void spaceOrReturn(Ticks& ticks, int row, bool control);

// With no tick left, row 0 is ticked.
void ensureOne(Ticks& ticks);
int tickedCount(const Ticks& ticks);

// "/Rock/Jazz": every ticked row's text, "/" before each.
QString catpopsel(const QStringList& rows, const Ticks& ticks);
// The library pane's choice: 1 all, 0 uncategorized, the row of one category, -1 several.
int catnum(const Ticks& ticks);
// The ticks restored from a catpopsel text by the rows' texts, letter case ignored; row 0
// when none is found.
Ticks restore(const QStringList& rows, const QString& catpopsel);

}  // namespace catbrowser
