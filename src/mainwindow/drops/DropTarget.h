#pragma once
// Where a drop on the playlist lands: the visible slot under the pointer (the boundary
// between two slots a third of a row height above the top of the lower one, as the list's
// insert mark shows it), the row that slot stands for (slot 1 always shows row 1, the next
// track, however far the list is scrolled), and whether that row lies past the last one.
struct DropTarget {
    int slot = 1;
    int row = 1;
    bool pastEnd = false;
};

// `y` in the list's own coordinates; rows counted from the cue offset.
DropTarget dropTargetAt(double y, int rowHeight, int rowSpace, int scrollPosition, int listCount,
                        int cueOffset);
