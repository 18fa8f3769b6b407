#pragma once
// The stretch of the starting track that plays, decided while the next deck starts: chapter
// cycling (a chaptered record plays one chapter per play, the record's cue-in and segue
// fields following it) and the segue-point overrides of the starting deck (a voice-over's
// run-out under the following intro, the backtime fade, the longest play, and a following
// row that starts early). The main loop's segue test then reads the deck's lengthSegueTime,
// which returns the override whenever it is not 0.
#include <cstdint>
#include <optional>

class PlaylistQueue;
class TransitionDeck;
class zuDbData;

namespace SegueOverrides {

// When the record cycles its chapters: its next chapter becomes its cue-in and segue range,
// the deck is cued to the chapter's start, and the record's chapter index moves on (back to
// the first after the last).
void chapterCycle(TransitionDeck& next, zuDbData& db, std::int64_t record);

// The overrides of the starting deck, `next` holding CuedRecord(1) of `queue`.
// `longestPlay` is the longest play in seconds when that limit is on.
void apply(TransitionDeck& next, zuDbData& db, const PlaylistQueue& queue,
           std::optional<double> longestPlay);

}  // namespace SegueOverrides
