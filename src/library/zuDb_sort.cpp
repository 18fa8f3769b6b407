// The stored sort orders' entry points: the rebuild of one order and of all of them (the
// library sort does the work), the comparators on the cached keys and the option-text
// mapping.
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/LibrarySort.h"
#include "library/SortText.h"
#include "library/zuDb.h"

namespace {

int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

}  // namespace

void zuDb::sortDatabaseNew(std::int64_t mode) { sort_.rebuild(mode); }

void zuDb::sortDatabase(std::int64_t mode) {
    catchAll("zuDb.sortDatabase", [&] {
        if (mode == -1 && loadingDatabase_)
            sort_.rebuildOrdersAfterLoad();
        else
            sort_.rebuildOrders(mode);
    });
}

// ---- Comparators ----

namespace {

template <class Key>
std::int64_t threeWay(const Key& a, const Key& b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace

#define KELVARA_TEXT_COMPARATOR(name, field)                        \
    std::int64_t zuDb::name(Index a, Index b) const {               \
        const QString ka = hasRecord(a) ? rec(a).field : QString(); \
        const QString kb = hasRecord(b) ? rec(b).field : QString(); \
        return sign(SortText::compare(ka, kb));                     \
    }
#define KELVARA_NUMBER_COMPARATOR(name, field)                                             \
    std::int64_t zuDb::name(Index a, Index b) const {                                      \
        return threeWay(hasRecord(a) ? rec(a).field : 0, hasRecord(b) ? rec(b).field : 0); \
    }

KELVARA_TEXT_COMPARATOR(sortData_Title, scTitle)
KELVARA_TEXT_COMPARATOR(sortData_Artist, scArtist)
KELVARA_TEXT_COMPARATOR(sortData_Album, scAlbum)
KELVARA_TEXT_COMPARATOR(sortData_Year, scYear)
KELVARA_NUMBER_COMPARATOR(sortData_BPM, scBPM)
KELVARA_NUMBER_COMPARATOR(sortData_Date, scDate)

std::int64_t zuDb::sortData_Plays(Index a, Index b) const {
    return threeWay(hasRecord(a) ? rec(a).scPlays : std::int64_t{0},
                    hasRecord(b) ? rec(b).scPlays : std::int64_t{0});
}

std::int64_t zuDb::sortData_Time(Index a, Index b) const {
    const std::int64_t byTime =
        threeWay(hasRecord(a) ? rec(a).scTime : 0.0, hasRecord(b) ? rec(b).scTime : 0.0);
    return byTime != 0 ? byTime : sortData_Title(a, b);
}

#undef KELVARA_TEXT_COMPARATOR
#undef KELVARA_NUMBER_COMPARATOR

std::int64_t zuDb::sortLibMode(const QString& optionText) {
    auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const QString text = optionText.isEmpty() ? TR::TRbyTitle() : optionText;
    if (same(text, TR::TRbyTitle())) return 1;
    if (same(text, TR::TRbyArtist())) return 2;
    if (same(text, TR::TRbyBPM())) return 3;
    if (same(text, TR::TRbyPlays())) return 6;
    if (same(text, TR::TRbyAlbum())) return 7;
    if (same(text, TR::TRbyTime())) return 8;
    if (same(text, TR::TRbyYear())) return 9;
    if (same(text, TR::TRbyDate())) return 10;
    return 1;
}
