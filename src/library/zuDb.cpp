#include "library/zuDb.h"

#include "core/CatchAll.h"

zuDb::zuDb() = default;

zuDb::~zuDb() = default;

zuDb::Index zuDb::newRecord() {
    return catchAll(
        "zuDb.newRecord",
        [&]() -> Index {
            WriteLock lock(*this);
            const Index index = totalRecordCount_ + 1;
            if (index > songMaxRecordSpace_) redimDbArrays();
            totalRecordCount_ = index;
            ++totalTrackCount_;
            rec(index) = Record{};
            for (const int mode : kMaintainedSortModes) {
                dissort_[static_cast<size_t>(mode)][static_cast<size_t>(totalTrackCount_)] =
                    static_cast<std::int32_t>(index);
            }
            return index;
        },
        Index{0});
}

void zuDb::redimDbArrays() {
    WriteLock lock(*this);
    songMaxRecordSpace_ += kGrowthStep;
    resizeTables(songMaxRecordSpace_);
}

void zuDb::clearRecord(Index index, std::int64_t sortMode) {
    {
        WriteLock lock(*this);
        if (!resolve(index, sortMode)) return;
        storePath(index, QString());
        storeUniqueID(index, QString());
        rec(index) = Record{};
        libraryChanged(true);
    }
    if (recordCleared_) recordCleared_(index);
}

zuDb::Index zuDb::FindRecordByPath(const QString& path) const {
    if (path.isEmpty()) return -1;
    return filePathsDict_.value(pathKey(path), -1);
}

zuDb::Index zuDb::recordFromUniqueID(const QString& id) const {
    return uniqueTrackIDsDict_.value(idKey(id), -1);
}

void zuDb::addCategory(const QString& text) {
    WriteLock lock(*this);
    for (const QString& name : text.split(u'/', Qt::SkipEmptyParts)) {
        bool present = false;
        for (Index n = 2; n <= categoryListCount_ && !present; ++n) {
            present = categoryList_[static_cast<size_t>(n)].compare(name, Qt::CaseInsensitive) == 0;
        }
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
    recordCleared_ = std::move(handler);
}
