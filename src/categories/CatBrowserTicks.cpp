/*
 * Turns clicks and key presses into a new set of ticks, and ticks into the text and number that
 * stand for the choice. click and spaceOrReturn keep one order: clear when the gesture replaces
 * the choice, flip the row, drop what can't stand beside it, then let ensureOne put row 0 back if
 * nothing is left.
 */
#include "categories/CatBrowserTicks.h"

#include <algorithm>

namespace catbrowser {

namespace {

void untickAll(Ticks& ticks) { std::fill(ticks.begin(), ticks.end(), false); }

// A category clears rows 0 and 1; row 0 or 1 clears every other row.
void exclude(Ticks& ticks, int row) {
    if (row >= 2) {
        for (int r = 0; r < 2 && r < static_cast<int>(ticks.size()); ++r) ticks[r] = false;
        return;
    }
    for (int r = 0; r < static_cast<int>(ticks.size()); ++r)
        if (r != row) ticks[r] = false;
}

}  // namespace

void click(Ticks& ticks, int row, int x, bool command, bool control, int boxWidth) {
    if (row < 0 || row >= static_cast<int>(ticks.size())) return;
    const bool boxZone = x <= boxWidth;
    // Clearing comes before the flip, so the row ends up ticked even if it was ticked already. A
    // plain click on the box skips this and keeps the other categories.
    if ((!boxZone && !command) || control) untickAll(ticks);
    ticks[row] = !ticks[row];
    exclude(ticks, row);
    if (boxZone && command) {
        // Read after the flip. With five rows, ticking row 3 ticks rows 2 to 4; unticking it
        // clears them and ticks row 0.
        const bool state = ticks[row];
        for (std::size_t r = 2; r < ticks.size(); ++r) ticks[r] = state;
        if (!state)
            ticks[0] = true;
        else
            ticks[0] = ticks[1] = false;
    }
    ensureOne(ticks);
}

void spaceOrReturn(Ticks& ticks, int row, bool control) {
    if (row < 0 || row >= static_cast<int>(ticks.size())) return;
    if (!control) untickAll(ticks);
    ticks[row] = !ticks[row];
    exclude(ticks, row);
    ensureOne(ticks);
}

int tickedCount(const Ticks& ticks) {
    int count = 0;
    for (const bool tick : ticks) count += tick ? 1 : 0;
    return count;
}

void ensureOne(Ticks& ticks) {
    if (!ticks.empty() && tickedCount(ticks) == 0) ticks[0] = true;
}

QString catpopsel(const QStringList& rows, const Ticks& ticks) {
    QString text;
    for (int r = 0; r < static_cast<int>(ticks.size()) && r < rows.size(); ++r)
        if (ticks[r]) text += u'/' + rows[r];
    return text;
}

int catnum(const Ticks& ticks) {
    int count = 0, last = -1;
    for (int r = 0; r < static_cast<int>(ticks.size()); ++r)
        if (ticks[r]) {
            ++count;
            last = r;
        }
    // Ticks on rows 2 and 5 give -1, on row 1 alone 0, on row 4 alone 4.
    if (count >= 2) return -1;
    if (count == 0 || last == 0) return 1;
    return last == 1 ? 0 : last;
}

Ticks restore(const QStringList& rows, const QString& selection) {
    Ticks ticks(rows.size(), false);
    // "/Rock/Jazz" splits into "", "Rock", "Jazz" and ""; rows that share a text are all ticked.
    const QStringList pieces = (selection + u'/').split(u'/');
    for (const QString& piece : pieces)
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].compare(piece, Qt::CaseInsensitive) == 0) ticks[r] = true;
    ensureOne(ticks);
    return ticks;
}

int scrollAfterBuild(const Ticks& ticks, int rows, double visible, int remembered) {
    // With 30 rows and 10 visible, lastTop is 21: a first tick at row 12 gives 12, one at row 25
    // gives 21. Ticks on rows 0 to 8 are passed over.
    const int lastTop = std::max(0, static_cast<int>(rows - (visible - 1)));
    for (int r = 0; r < static_cast<int>(ticks.size()); ++r) {
        if (!ticks[static_cast<std::size_t>(r)] || r < visible - 1) continue;
        return std::max(0, r > lastTop ? lastTop : r);
    }
    return remembered > lastTop ? lastTop : remembered;
}

}  // namespace catbrowser
