#pragma once
// The text cleaner's run over the library, in two steps: the plan reads every track in
// title order and keeps, for each track the chosen rules would change, its old and new
// texts; the apply step then writes exactly those fields of exactly those tracks. The
// operator sees the plan before anything is written, and a run that changes nothing leaves
// the library unchanged (no needless save).
#include <QString>
#include <functional>
#include <vector>

#include "library/zuDbData.h"
#include "tools/cleaner/TextCleaningRules.h"

namespace textcleaning {

struct TrackTexts {
    QString title, artist, artistLast, album, year;
    bool operator==(const TrackTexts&) const = default;
};

struct TrackChange {
    zuDbData::Index record = 0;  // the record number (sort mode 0)
    TrackTexts before;
    TrackTexts after;
};

// Called before each position (1-based, with the count); false stops the walk there.
using KeepGoing = std::function<bool(zuDbData::Index position, zuDbData::Index count)>;

// What the rules do to one track's texts, the two record rules included.
TrackTexts cleanTrack(const TrackTexts& texts, const Options& options);

// Every track, in title order, whose texts the rules would change.
std::vector<TrackChange> planChanges(const zuDbData& db, const Options& options,
                                     const KeepGoing& keepGoing = {});

// Writes the changed fields of the planned tracks (a track whose texts were edited since the
// plan was made is left alone); returns how many tracks were written. Marks the library
// changed when it wrote any.
std::size_t applyChanges(zuDbData& db, const std::vector<TrackChange>& plan,
                         const KeepGoing& keepGoing = {});

// A few lines for the confirmation: how many tracks change and the first changes, old and
// new text side by side.
QString describePlan(const std::vector<TrackChange>& plan, zuDbData::Index trackCount);

}  // namespace textcleaning
