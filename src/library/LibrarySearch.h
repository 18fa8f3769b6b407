#pragma once
// The library search: typed text (BPM window, exact, phrase, words), media kind and
// category. One pass over a stored sort order on the caller's thread; the matches come out
// in that order. Records carry their normalised search text (column 12), so a search only
// normalises its own text.
//
// The containment tests run as byte searches over case-folded copies of the search texts
// and category fields (SearchCache), owned here and brought in step with the records before
// every search; a record the folded copy cannot stand for (a text with surrogates) is tested
// on its stored text, as is every record when the searched text has surrogates.
//
// The library object's search entry points run these under their error traps; the passes
// throw what they meet.
#include <QString>
#include <cstdint>
#include <vector>

#include "library/SearchCache.h"

class zuDb;
class ZuListRows;

class LibrarySearch {
  public:
    using Index = std::int64_t;

    explicit LibrarySearch(zuDb& db) : db_(db) {}
    LibrarySearch(const LibrarySearch&) = delete;
    LibrarySearch& operator=(const LibrarySearch&) = delete;

    // The typed text in the library pane's sort; the match count, results(1..count) filled.
    Index byText(const QString& searchText, std::vector<Index>& results, bool exactMatch);
    // Every track of the kinds asked for, in the named sort.
    Index allTracks(const QString& sortName, std::vector<Index>& results, bool includeAudio,
                    bool includeVideo);
    // The tracks in the category (a "/"-separated list after a first "/": any or all of
    // them), of the kinds asked for, in the named sort.
    Index byCategory(const QString& categoryText, const QString& sortName, bool matchAny,
                     std::vector<Index>& results, bool includeAudio, bool includeVideo);

  private:
    class OrderPass;

    // The text searches, one per form of typed text; each fills the pass.
    void matchBpm(double value, OrderPass& pass, ZuListRows* library);
    void matchExact(const QString& searchText, OrderPass& pass);
    void matchOneField(const QString& searchText, OrderPass& pass);
    void matchFields(const QString& searchText, OrderPass& pass);

    // Grows a results array that cannot hold every track to the full record capacity.
    void prepareResults(std::vector<Index>& results, ZuListRows* libraryList) const;
    // The media-kind filter of the library lists.
    bool keptKind(Index record, bool includeAudio, bool includeVideo) const;
    // Brings the folded copies of a column in step with records 0..coveredLast().
    Index coveredLast() const;
    void bringInStep(SearchCache& cache, int column);

    zuDb& db_;
    SearchCache searchTexts_{' '};     // column 12, framed by blanks
    SearchCache categoryFields_{'/'};  // column 6, framed by "/"
};
