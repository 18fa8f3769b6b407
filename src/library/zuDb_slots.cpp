// Record slots: handing out new records, growing the tables, clearing records and
// compacting the stored sort orders. Allocation and growth run under the store's exclusive
// lock, so two threads never get the same index and no reader sees tables being grown.
#include "core/UiServices.h"
#include "library/CatchAllHidingWait.h"
#include "library/seams/LibraryWindowUi.h"
#include "library/zuDb.h"

zuDb::Index zuDb::newRecord() {
    return catchAll(
        "zuDb.newRecord",
        [&]() -> Index {
            WriteLock lock(*this);
            if (totalRecordCount_ + 1 > songMaxRecordSpace_) {
                songMaxRecordSpace_ += kGrowthStep;
                resizeTables(songMaxRecordSpace_);
            }
            return appendRecordHeld();
        },
        Index{0});
}

void zuDb::redimDbArrays() {
    catchAll("zuDb.redimDbArrays", [&] {
        WriteLock lock(*this);
        songMaxRecordSpace_ += kGrowthStep;
        resizeTables(songMaxRecordSpace_);
    });
}

void zuDb::clearRecord(Index index, std::int64_t sortMode) {
    bool cleared = false;
    catchAllHidingWait("zuDb.clearRecord", [&] {
        WriteLock lock(*this);
        if (!resolve(index, sortMode)) return;
        Record& r = rec(index);
        for (int c = 1; c <= kColumnBound; ++c) r.song.clear(static_cast<size_t>(c));
        r.forgetSortKeys();
        storePath(index, QString());
        storeUniqueID(index, QString());
        dropFormerUniqueIDs(index);
        libraryChanged(true);
        cleared = true;
    });
    if (cleared && recordCleared_) {
        catchAll("zuDb.clearRecord", [&] { recordCleared_(index); });
    }
}

void zuDb::clearEmptyRecords() {
    catchAll("zuDb.clearEmptyRecords", [&] {
        auto tick = [] { Seam<LibraryWindowUi>::get().mainloop(); };
        Index count = 0;
        if (totalTrackCount_ >= 1) {
            std::vector<std::int32_t> kept;
            kept.reserve(static_cast<size_t>(totalTrackCount_));
            for (const int mode : kMaintainedSortModes) {
                tick();
                WriteLock lock(*this);
                auto& order = dissort_[static_cast<size_t>(mode)];
                kept.clear();
                for (Index p = 1; p <= totalTrackCount_; ++p) {
                    const Index r = order[static_cast<size_t>(p)];
                    if (hasRecord(r) && !rec(r).mSongpath.isEmpty()) {
                        kept.push_back(static_cast<std::int32_t>(r));
                    }
                }
                std::copy(kept.begin(), kept.end(), order.begin() + 1);
                count = static_cast<Index>(kept.size());
            }
        }
        {
            WriteLock lock(*this);
            totalTrackCount_ = count;
        }
        tick();
        LibraryWindowUi& window = Seam<LibraryWindowUi>::get();
        window.removeRequests([this](Index r) { return filepath(r, 0).isEmpty(); });
        tick();
        window.cleanLibraryList();
        tick();
        window.cleanPlaylistList();
        tick();
        shoeboxRefresh();
        libraryChanged(true);
        window.redraw();
        if (window.libraryPaneEmptyLibraryView()) removeCategoryDialog();
    });
}
