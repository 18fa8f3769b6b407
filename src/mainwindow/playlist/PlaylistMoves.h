#pragma once
// Moving the playlist's selected upcoming rows as one block to the top or the bottom of the
// upcoming rows, in their order, each row with its meta text; they stay selected.
class ZuListModel;

namespace playlistmoves {

// The record the first upcoming row would hold after the move (0 when there is none).
long long firstUpcomingAfter(const ZuListModel& list, bool toBottom);
// Returns whether any row moved.
bool moveSelected(ZuListModel& list, bool toBottom);

}  // namespace playlistmoves
