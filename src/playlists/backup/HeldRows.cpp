#include "playlists/backup/HeldRows.h"

#include <algorithm>
#include <utility>

namespace playlistbackup {

HeldRows::HeldRows(std::vector<QString> restored, int restoredCue, std::vector<Held> held)
    : restored_(std::move(restored)), restoredCue_(restoredCue), held_(std::move(held)) {}

Playlist HeldRows::putBack(const Playlist& now, const std::vector<QString>& named,
                           const std::function<Index(const Entry&)>& resolve) const {
    // Where each restored row stands now, matched in order; one removed since has no place.
    std::vector<int> at(restored_.size(), -1);
    std::size_t from = 0;
    for (std::size_t k = 0; k < restored_.size(); ++k) {
        for (std::size_t m = from; m < named.size(); ++m) {
            if (named[m] != restored_[k]) continue;
            at[k] = static_cast<int>(m);
            from = m + 1;
            break;
        }
    }
    const int rows = static_cast<int>(now.rows.size());
    // The rows to put in front of row p of the queue now (p = rows: after the last).
    std::vector<std::vector<Row>> before(static_cast<std::size_t>(rows) + 1);
    int cue = now.cueOffset;
    const bool cueUnmoved = now.cueOffset == restoredCue_;
    for (const Held& held : held_) {
        const Index record = resolve(held.entry);
        if (record == 0) continue;
        // After the nearest restored row before it that is still in the queue.
        int follows = -1;
        for (int k = std::min(held.after, static_cast<int>(at.size())) - 1; k >= 0; --k) {
            if (at[static_cast<std::size_t>(k)] >= 0) {
                follows = at[static_cast<std::size_t>(k)];
                break;
            }
        }
        const int place = follows + 1;
        if (place < now.cueOffset || (place == now.cueOffset && cueUnmoved && held.beforeCue))
            ++cue;
        before[static_cast<std::size_t>(place)].push_back({record, held.entry.meta});
    }
    Playlist out = now;
    out.rows.clear();
    for (int p = 0; p <= rows; ++p) {
        for (Row& row : before[static_cast<std::size_t>(p)]) out.rows.push_back(std::move(row));
        if (p < rows) out.rows.push_back(now.rows[static_cast<std::size_t>(p)]);
    }
    out.cueOffset = cue;
    return out;
}

}  // namespace playlistbackup
