#pragma once
// Playlist rows dragged within the playlist: the playlist's own selection moves to the
// visible slot it was dropped on. Nothing moves when every shown row is selected, when the
// pointer is below the last slot, when the drop is on the dragged row itself, or when the
// operator keeps the cued track (the replace warning answers true) for a move that takes
// row 1 away or puts rows before it.
#include <functional>

class ZuListModel;

// True when rows moved. `keepCuedTrack` is the replace warning.
bool moveDroppedRows(ZuListModel& list, int slot, const std::function<bool()>& keepCuedTrack);
