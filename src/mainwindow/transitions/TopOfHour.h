#pragma once
// Marker rows named "Top of Hour" as sync points of the playlist: when the clock passes into
// a new hour, the transition moves the cue position onto the next such marker within 39 rows
// (the row on air included), passing over the rows between. The memory of the hour already
// handled lives for the program's run; a marker that comes up in normal play moves it on, so
// the next change of hour after passing one makes no jump.
#include <optional>

class PlaylistQueue;

class TopOfHour {
  public:
    static constexpr int kRowsSearched = 39;

    // A transition reached its row checks at `hour` (0-23): the first one of the run sets
    // the memory.
    void reach(int hour);
    // The next row is a marker (before the cue moves onto it).
    void markerNext(const PlaylistQueue& queue);
    // The marker after the next row, then the jump when the hour has passed. True when the
    // cue position moved.
    bool afterNext(PlaylistQueue& queue);

    std::optional<int> lastMarkerHour() const { return last_; }

    static bool isTopOfHour(const PlaylistQueue& queue, int row);

  private:
    void update();

    std::optional<int> last_;
    int hour_ = 0;
};
