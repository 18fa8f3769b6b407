// The category side of the rotations: the rotation settings and pass counters of each
// category, category look-up, and the category list order (which carries every category's
// rotation along).
#include <vector>

#include "core/CatchAll.h"
#include "library/zuDb.h"

namespace {

// Guards, reads and reorders category data kept in parallel arrays that share one index with a
// rotation column. Getters answer an empty string or 0 for an index outside 0..kCategoryBound, and
// setters ignore it. Sorting swaps whole categories, then removes blank and repeated names; the
// arrays and the column must move together, or a category ends up with another one's rotation.
bool validCategory(zuDb::Index c) { return c >= 0 && c <= zuDbData::kCategoryBound; }

}  // namespace

QString zuDb::reshuffleMode(Index c) const {
    return validCategory(c) ? categoryListReshuffleMode_[static_cast<size_t>(c)][0] : QString();
}
void zuDb::reshuffleMode(Index c, const QString& mode) {
    if (validCategory(c)) categoryListReshuffleMode_[static_cast<size_t>(c)][0] = mode;
}
QString zuDb::reshuffleStamp(Index c) const {
    return validCategory(c) ? categoryListReshuffleMode_[static_cast<size_t>(c)][1] : QString();
}
void zuDb::reshuffleStamp(Index c, const QString& stamp) {
    if (validCategory(c)) categoryListReshuffleMode_[static_cast<size_t>(c)][1] = stamp;
}
// Column 1 holds the count from column 0 that shoeboxReshuffleCheck saved when it last called for
// a reshuffle.
std::int64_t zuDb::rotationCount(Index c, int column) const {
    if (!validCategory(c) || column < 0 || column > 1) return 0;
    return shoeboxRotationCount_[static_cast<size_t>(c)][static_cast<size_t>(column)];
}
void zuDb::rotationCount(Index c, int column, std::int64_t value) {
    if (!validCategory(c) || column < 0 || column > 1) return;
    shoeboxRotationCount_[static_cast<size_t>(c)][static_cast<size_t>(column)] = value;
}
QString zuDb::catListName(Index c) const {
    return validCategory(c) ? categoryList_[static_cast<size_t>(c)] : QString();
}

// Searches from 1 and ignores case, so the lowest matching index wins; 0 means no match.
zuDb::Index zuDb::shoeboxGetCategoryRecord(const QString& name) {
    return catchAll(
        "zuDb.shoeboxGetCategoryRecord",
        [&]() -> Index {
            for (Index n = 1; n <= categoryListCount_; ++n) {
                if (categoryList_[static_cast<size_t>(n)].compare(name, Qt::CaseInsensitive) == 0) {
                    return n;
                }
            }
            return 0;
        },
        Index{0});
}

// Copies up to and including the first zero. Target slots beyond it keep their old values, hidden
// from readers that stop at the zero.
void zuDb::copyRotationColumn(Index from, Index to) {
    const Index bound = rotationTable_.slotBound();
    for (Index k = 1; k <= bound; ++k) {
        const std::int64_t v = shoebox(k, static_cast<int>(from));
        shoebox(k, static_cast<int>(to), v);
        if (v == 0) break;
    }
}

void zuDb::swapCategories(Index a, Index b) {
    const auto i = static_cast<size_t>(a);
    const auto j = static_cast<size_t>(b);
    std::swap(categoryList_[i], categoryList_[j]);
    std::swap(categoryColors_[i], categoryColors_[j]);
    std::swap(categoryListReshuffleMode_[i], categoryListReshuffleMode_[j]);
    std::swap(shoeboxRotationCount_[i], shoeboxRotationCount_[j]);
    if (recordCount() <= 0) return;
    // Column a through a work list, column b over a, the work list over b.
    std::vector<std::int64_t> work;
    const Index bound = rotationTable_.slotBound();
    for (Index k = 1; k <= bound; ++k) {
        work.push_back(shoebox(k, static_cast<int>(a)));
        // The zero goes into the work list too, so column b gets its end mark on the way back.
        if (work.back() == 0) break;
    }
    copyRotationColumn(b, a);
    for (size_t k = 0; k < work.size(); ++k)
        shoebox(static_cast<Index>(k) + 1, static_cast<int>(b), work[k]);
}

// Overwrites the settings of one category but not its column; sortCategoryEntries copies that
// separately.
void zuDb::moveCategory(Index from, Index to) {
    const auto i = static_cast<size_t>(from);
    const auto j = static_cast<size_t>(to);
    categoryList_[j] = categoryList_[i];
    categoryColors_[j] = categoryColors_[i];
    categoryListReshuffleMode_[j] = categoryListReshuffleMode_[i];
    shoeboxRotationCount_[j] = shoeboxRotationCount_[i];
}

void zuDb::sortCatList() {
    catchAll("zuDb.sortCatList", [&] { renumberingCategories([&] { sortCategoryEntries(); }); });
}

void zuDb::sortCategoryEntries() {
    if (categoryListCount_ <= 1) return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // Starts at 2, so category 1 keeps its place whatever its name.
        for (Index i = 2; i <= categoryListCount_ - 1; ++i) {
            // Equal names must not count as out of order, or two of them would swap forever.
            if (categoryList_[static_cast<size_t>(i)].compare(
                    categoryList_[static_cast<size_t>(i + 1)], Qt::CaseInsensitive) > 0) {
                swapCategories(i, i + 1);
                swapped = true;
            }
        }
    }
    // Equal names are neighbours now. Dropping i shifts the rest down, so the later duplicate
    // survives with its rotation, and i stays put to test the entry that moved in. With A, Rock,
    // rock the count goes from 3 to 2 and slot 2 holds rock.
    for (Index i = 2; i <= categoryListCount_ - 1;) {
        const QString& here = categoryList_[static_cast<size_t>(i)];
        if (here.isEmpty() ||
            here.compare(categoryList_[static_cast<size_t>(i + 1)], Qt::CaseInsensitive) == 0) {
            for (Index j = i; j <= categoryListCount_ - 1; ++j) {
                moveCategory(j + 1, j);
                if (recordCount() > 0) copyRotationColumn(j + 1, j);
            }
            --categoryListCount_;
        } else {
            ++i;
        }
    }
    // The loop needs a right-hand neighbour, so a blank in the last slot is dropped here.
    if (categoryListCount_ >= 2 &&
        categoryList_[static_cast<size_t>(categoryListCount_)].isEmpty()) {
        --categoryListCount_;
    }
}
