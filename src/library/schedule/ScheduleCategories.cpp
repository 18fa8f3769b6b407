/*
 * Adds up tracks and playing time per category and decides when that work is due. count() fills a
 * hash from the tracks, then walks the category list for names and order, and table() keys the
 * result by case-folded name. next() only answers what to do; saving and counting are left to its
 * caller.
 */
#include "library/schedule/ScheduleCategories.h"

#include <QHash>

#include "library/zuDbData.h"

namespace {
constexpr std::int64_t kByTitle = 1;  // any order addresses every track
constexpr int kSaveEvery = 5;
}  // namespace

namespace ScheduleCategories {

std::vector<ScheduleCategoryEntry> count(const zuDbData& db) {
    QHash<QString, ScheduleCategoryTotal> totals;
    const zuDbData::Index tracks = db.trackCount();
    for (zuDbData::Index position = 1; position <= tracks; ++position) {
        const QString categories = db.categories(position, kByTitle);
        if (categories.isEmpty()) continue;
        const double length = db.lengthSeconds(position, kByTitle);
        // Empty parts are dropped: "/Rock//Pop/" counts under two names.
        for (const QString& name : categories.split(u'/', Qt::SkipEmptyParts)) {
            ScheduleCategoryTotal& t = totals[name.toCaseFolded()];
            ++t.count;
            t.seconds += length;
        }
    }
    std::vector<ScheduleCategoryEntry> entries;
    if (db.catListCount() <= 1) return entries;
    for (std::int64_t n = 2; n <= db.catListCount(); ++n) {
        const QString name = db.catList(n);
        // A listed category without tracks stays, with zeros; a track's category missing from the
        // list drops out.
        const ScheduleCategoryTotal t = totals.value(name.toCaseFolded());
        entries.push_back({name, t.count, t.seconds});
    }
    return entries;
}

ScheduleCategoryTable table(const std::vector<ScheduleCategoryEntry>& entries) {
    ScheduleCategoryTable t;
    for (const ScheduleCategoryEntry& e : entries)
        t.insert(e.name.toCaseFolded(), {e.count, e.seconds});
    return t;
}

}  // namespace ScheduleCategories

ScheduleCategoryRebuild::Step ScheduleCategoryRebuild::next(bool libraryChanged) {
    if (firstDone_ && !libraryChanged) return Step::Keep;
    firstDone_ = true;
    ++rebuilds_;
    // Keep does not advance the count: with changes every time, calls 1 to 4 rebuild and call 5
    // saves first.
    return rebuilds_ % kSaveEvery == 0 && libraryChanged ? Step::SaveThenRebuild : Step::Rebuild;
}
