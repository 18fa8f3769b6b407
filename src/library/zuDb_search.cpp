// The library search entry points: each runs its pass of the library search under its
// error trap.
#include "core/CatchAll.h"
#include "library/LibrarySearch.h"
#include "library/zuDb.h"

zuDb::Index zuDb::searchEngine(const QString& searchText, std::vector<Index>& results,
                               bool exactMatch) {
    return catchAll("zuDb.searchEngine",
                    [&]() -> Index { return search_.byText(searchText, results, exactMatch); });
}

zuDb::Index zuDb::searchEngineAllTracks(const QString& sortName, std::vector<Index>& results,
                                        bool includeAudio, bool includeVideo) {
    return catchAll("zuDb.searchEngineAllTracks", [&]() -> Index {
        return search_.allTracks(sortName, results, includeAudio, includeVideo);
    });
}

zuDb::Index zuDb::searchEngineCat(const QString& categoryText, const QString& sortName,
                                  bool matchAny, std::vector<Index>& results, bool includeAudio,
                                  bool includeVideo) {
    return catchAll("zuDb.searchEngineCat", [&]() -> Index {
        return search_.byCategory(categoryText, sortName, matchAny, results, includeAudio,
                                  includeVideo);
    });
}
