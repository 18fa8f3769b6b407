/*
 * Turns the visible slot of a drop into a 1-based playlist row, moves the whole selection or the
 * single current row there, and redraws the list.
 */
#include "mainwindow/drops/PlaylistRowMove.h"

#include <algorithm>

#include "controls/ZuListModel.h"

bool moveDroppedRows(ZuListModel& list, int slot, const std::function<bool()>& keepCuedTrack) {
    const int shown = list.cueCount();
    if (list.selCount == shown) return false;
    if (list.rowCount + 1 < slot) return false;
    int c = slot;
    if (shown < c + list.ScrollPosition) c = shown - list.ScrollPosition + 1;
    const int current = list.listIndex();
    if (c + list.ScrollPosition == current) return false;
    if (current == 1 && c > 1 && keepCuedTrack()) return false;
    if (c == 1) {
        if (keepCuedTrack()) return false;
        c = 1 - list.ScrollPosition;
    }
    int target = c + list.ScrollPosition;
    // Taking the row out moves those below it up by one. With ten rows shown and no scrolling, row
    // 3 dropped on slot 8 lands on row 7.
    if (current < target) --target;
    target = std::clamp(target, 1, std::max(shown, 1));
    if (list.selCount > 1) {
        list.moveSelectedRows(list.cueOffset + target);
    } else {
        if (current == 0) return false;
        list.moveRow(list.cueOffset + current, list.cueOffset + target);
        list.listIndex(true, target);
    }
    list.Draw();
    return true;
}
