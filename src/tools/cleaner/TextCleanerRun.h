#pragma once
// The text cleaner's run over the library: position by position in title order, each
// track's title, artist, artist last name and album are cleaned and written back, and a junk
// year is emptied. The position's track is looked up afresh before each one, and the track
// count read again, so a library that grows or shrinks meanwhile moves the end of the walk.
#include <QString>
#include <functional>

#include "library/zuDbData.h"
#include "tools/cleaner/TextCleaningRules.h"

namespace textcleaning {

struct TrackTexts {
    QString title, artist, artistLast, album, year;
    bool operator==(const TrackTexts&) const = default;
};

// Called before each position (1-based, with the count); false stops the walk there.
using KeepGoing = std::function<bool(zuDbData::Index position, zuDbData::Index count)>;

// What the rules do to one track's texts, the two record rules included.
TrackTexts cleanTrack(const TrackTexts& texts, const Options& options);

// Cleans the track at one position of the title order.
void cleanPosition(zuDbData& db, zuDbData::Index position, const Options& options);

// Cleans every position from the first, asking `keepGoing` before each; gives how many
// positions were cleaned.
zuDbData::Index cleanLibrary(zuDbData& db, const Options& options, const KeepGoing& keepGoing = {});

}  // namespace textcleaning
