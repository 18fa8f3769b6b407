#pragma once
// The type-ahead jump of a track list: the row that a typed text selects. A library list in
// a text or BPM order is sampled in that order (about ten rows read, then a short scan from
// just before the sample where the sampling stopped), so a jump in a large library reads a
// small part of it; the playlist and a list in any other order are read row by row on the
// title, the artist, the BPM and the album. Keys are made as the library's sort makes them
// (accents removed, the artist's first "The " left out, an empty album last), so that the
// sampling follows the list's own order and an accented first letter is reached by the
// plain letter. Main thread.
#include <QString>

class ZuList;

namespace jumpsearch {

// The row of `list` (1-based, at most its listCount) that `text` selects; `text` has its
// accents removed already and is not empty. `sorted` asks for the sampled search in the
// list's sortOrder; orders that have no key are searched row by row.
int jumpRow(const ZuList& list, const QString& text, bool sorted);

// The sampled search alone, for a list in one of the title, artist, album or BPM orders.
int sortedRow(const ZuList& list, const QString& text);
// The row-by-row search: the first pending track row whose title, artist or album starts
// with the text, or whose BPM equals its number; the last row when none does.
int rowModeRow(const ZuList& list, const QString& text);
// Whether `order` is one that the sampled search has keys for.
bool hasSortedKeys(const QString& order);

}  // namespace jumpsearch
