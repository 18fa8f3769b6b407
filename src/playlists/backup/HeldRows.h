#pragma once
// The rows of a restored queue whose tracks a library read in part did not hold. They are not
// dropped: each waits with its place among the rows restored, and once the library is whole
// again (the operator's choice, a reload) it goes back into the queue at that place, after
// the restored row that stood before it, wherever that row is now (played since, rows added
// or removed around it). Pure: the caller names the rows and resolves the tracks.
#include <QString>
#include <functional>
#include <vector>

#include "playlists/backup/PlaylistBackupFormat.h"

namespace playlistbackup {

class HeldRows {
  public:
    struct Held {
        Entry entry;
        int after = 0;           // the rows restored before it
        bool beforeCue = false;  // it stood among the rows played (or on air) in the file
    };

    // The queue as restored (each row named, in order, with its cue offset) and the rows held.
    HeldRows(std::vector<QString> restored, int restoredCue, std::vector<Held> held);

    bool empty() const { return held_.empty(); }
    int count() const { return static_cast<int>(held_.size()); }

    // The queue `now` (its rows named as the restored ones were) with every held row that
    // `resolve` gives a record put back; a held row that still resolves to none is dropped.
    // A row put back among the rows played counts in the cue offset, so the row to play next
    // stays the one it was; one put back right at the cue is next when the file had it still
    // to play or the queue has moved on since.
    Playlist putBack(const Playlist& now, const std::vector<QString>& named,
                     const std::function<Index(const Entry&)>& resolve) const;

  private:
    std::vector<QString> restored_;
    int restoredCue_ = 0;
    std::vector<Held> held_;
};

}  // namespace playlistbackup
