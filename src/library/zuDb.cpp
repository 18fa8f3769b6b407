/*
 * Appends new category names to the library's parallel category tables under the store's write
 * lock, and keeps the handler for cleared records.
 */
#include "library/zuDb.h"

#include "core/CatchAll.h"
#include "library/ResolvedLocations.h"

zuDb::zuDb() = default;

zuDb::~zuDb() { ResolvedLocations::forget(*this); }

void zuDb::addCategory(const QString& text) {
    catchAll("zuDb.addCategory", [&] { addCategoryNames(text); });
}

void zuDb::addCategoryNames(const QString& text) {
    WriteLock lock(*this);
    for (const QString& name : text.split(u'/', Qt::SkipEmptyParts)) {
        bool present = false;
        // Starts at 2, so entry 1 is not compared; names added earlier in this text are, so
        // "Rock/rock" adds at most one entry.
        for (Index n = 2; n <= categoryListCount_ && !present; ++n) {
            present = categoryList_[static_cast<size_t>(n)].compare(name, Qt::CaseInsensitive) == 0;
        }
        // Once the list is full, further new names are dropped without a report.
        if (present || categoryListCount_ >= kCategoryBound) continue;
        ++categoryListCount_;
        const auto n = static_cast<size_t>(categoryListCount_);
        categoryList_[n] = name;
        categoryColors_[n] = 0;
        categoryListReshuffleMode_[n][0] = QStringLiteral("Every 1 Rotation");
        categoryListReshuffleMode_[n][1].clear();
        shoeboxRotationCount_[n] = {0, 0};
        // Pointer 0: the rotation is built when first needed.
        for (Index k = 0; k <= 10; ++k) shoebox(k, static_cast<int>(n), 0);
    }
}

void zuDb::setRecordClearedHandler(std::function<void(Index)> handler) {
    // Replaces the earlier handler; an empty function leaves none set.
    recordCleared_ = std::move(handler);
}
