/*
 * Saves the identity of each record whose mark is 2 before a reload, then finds those records
 * again in the reloaded library and sets their mark.
 */
#include "library/PlayedMarks.h"

#include "library/zuDb.h"

namespace {

// The in-playlist mark of a track that has played (1: waiting in the playlist).
constexpr std::int64_t kPlayedMark = 2;

}  // namespace

PlayedMarks PlayedMarks::of(const zuDb& library) {
    PlayedMarks marks;
    for (zuDb::Index r = 1; r <= library.recordCount(); ++r)
        if (library.inPlaylistMark(r, 0) == kPlayedMark)
            marks.tracks_.push_back({library.UniqueID(r, 0), library.filepath(r, 0)});
    return marks;
}

void PlayedMarks::putBack(zuDb& library) const {
    for (const Track& track : tracks_) {
        // An empty ID skips the ID lookup; -1 then leads to the path lookup, as a failed ID lookup
        // does.
        zuDb::Index r = track.uniqueID.isEmpty() ? -1 : library.recordFromUniqueID(track.uniqueID);
        if (r < 1) r = library.FindRecordByPath(track.location);
        if (r >= 1) library.inPlaylistMark(r, 0, kPlayedMark);
    }
}
