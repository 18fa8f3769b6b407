#pragma once
// The duplicate scan: walks the library in title order and compares each track with its ten
// neighbours on either side, listing each record that matches a neighbour once, in the
// order found. It changes no record and no file. Main thread.
#include <QString>
#include <cstdint>
#include <functional>

class zuDbData;
class ZuListRows;

namespace duplicatescan {

enum class Mode {
    SimilarTitles,         // the neighbour's title occurs in the track's title
    Titles,                // equal titles
    TitlesArtists,         // equal title-and-artist texts
    TitlesArtistsLengths,  // and lengths less than 10 seconds apart
};

// Whether the pair matches in the mode; letter case ignored. An empty title occurs in no
// other title, so an untitled track does not list its every neighbour.
bool matches(const zuDbData& db, std::int64_t r, std::int64_t s, Mode mode);

// Appends the matching records to `rows` (after its current rows). `progress` gets each new
// whole percentage ("37%"), once per change; the text last sent in each mode is kept from one
// scan to the next.
void scan(const zuDbData& db, ZuListRows& rows, Mode mode,
          const std::function<void(const QString&)>& progress = {});

}  // namespace duplicatescan
