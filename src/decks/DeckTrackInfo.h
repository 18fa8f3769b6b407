#pragma once
// The information line of a deck's track (its album line and its drag card): the album, the
// year in parentheses, then the highest chart position ("Top 3"), the categories and the play
// count with its word, joined by " | ", trimmed.
#include <QString>
#include <cstdint>

namespace decks {

QString trackInfoLine(std::int64_t record);

}  // namespace decks
