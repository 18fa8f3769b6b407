/*
 * Refills the library pane's list from the selection number in state_.catnum, which is held by
 * reference and so shared with its owner. A refill notes the selected records, then takes one of
 * three paths: the Search view repeats the global search, an unnamed, Requests or Duplicates view
 * is only filtered and redrawn, and otherwise the list is rebuilt from the library. The rebuild
 * compares catnum with catnumOLD to tell a refresh from a new selection. Renumbering the
 * categories adjusts both numbers so that this comparison keeps its meaning.
 */
#include "mainwindow/drops/LibraryListDisplay.h"

#include <QLineEdit>
#include <algorithm>

#include "controls/ZuFloatingScrollBar.h"
#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"

namespace {

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Null when the pane has no header, so callers check the result before using it.
ZuSearchField* searchField(cPlaylistControl& pane) {
    return pane.header() ? pane.header()->search() : nullptr;
}

// A pane without a search field gives the same empty text as an empty field: no search is active.
QString searchText(cPlaylistControl& pane) {
    ZuSearchField* field = searchField(pane);
    return field ? field->input()->text() : QString();
}

void findNow(cPlaylistControl& pane) {
    if (ZuSearchField* field = searchField(pane)) field->findNow();
}

// The row of the list's selected record chosen again (the getter finds it after a refill).
void reselect(ZuList& list, std::int64_t record) {
    // The record must be set first: listIndex() then looks up the row for it, and that row is
    // handed to the setter.
    list.selectedRecord = record;
    list.listIndex(false, list.listIndex());
}

void refreshFilterIfShown(cPlaylistControl& pane) {
    if (pane.listFilteredVisible()) pane.Find(QString(), QStringLiteral("refresh"));
}

}  // namespace

void LibraryListDisplay::displaysongs(bool forceLibrary) {
    catchAll("form1.displaysongs", [&] {
        cPlaylistControl* pane = host_.libraryPane();
        if (!pane) return;
        // Both selections are noted before any path runs, because a refill can change them.
        const std::int64_t noted = pane->list()->selectedRecord;
        const std::int64_t notedFiltered = pane->listFiltered()->selectedRecord;
        if (!forceLibrary) {
            const QString view = pane->ViewName();
            if (sameText(view, TR::TRSearch())) {
                // Only selection 1, all tracks, keeps the search results. With any other number,
                // say 5, control leaves this branch and the rebuild replaces the results with that
                // category's tracks.
                if (state_.catnum == 1) return refreshSearchView(*pane, noted);
            } else if (view.isEmpty() || sameText(view, TR::TRRequests()) ||
                       sameText(view, TR::TRDuplicates())) {
                return refreshInPlace(*pane, noted);
            }
        }
        rebuild(*pane, noted, notedFiltered);
    });
}

void LibraryListDisplay::categoriesRenumbered(
    const std::function<std::int64_t(std::int64_t)>& entryNow) {
    // Numbers from 2 up are entries of the category list; lower ones are fixed selections and keep
    // their value. If an entry is sorted in before number 5, entryNow(5) gives 6 and the pane
    // stays on the same category.
    if (state_.catnum >= 2) {
        const std::int64_t now = entryNow(state_.catnum);
        state_.catnum = now >= 2 ? static_cast<int>(now) : 1;
    }
    if (state_.catnumOLD >= 2) {
        const std::int64_t now = entryNow(state_.catnumOLD);
        // Falling back to 1 here would make both numbers equal when the shown category is gone,
        // and the rebuild would take all tracks for the old selection. With -1000 the numbers
        // differ, so the list is emptied and starts at row 1.
        state_.catnumOLD = now >= 2 ? static_cast<int>(now) : kFilledForNothing;
    }
}

void LibraryListDisplay::refreshSearchView(cPlaylistControl& pane, std::int64_t noted) {
    // The search runs first, since the noted record's row can only be looked up among the new
    // results.
    host_.repeatGlobalFind();
    pane.setSortOrder(state_.sortLib);
    reselect(*pane.list(), noted);
    refreshFilterIfShown(pane);
}

// Requests and Duplicates keep their rows: only the pane's own filter runs again.
void LibraryListDisplay::refreshInPlace(cPlaylistControl& pane, std::int64_t noted) {
    if (!searchText(pane).isEmpty()) findNow(pane);
    pane.list()->Draw();
    reselect(*pane.list(), noted);
}

void LibraryListDisplay::rebuild(cPlaylistControl& pane, std::int64_t noted,
                                 std::int64_t notedFiltered) {
    ZuList& list = *pane.list();
    pane.setReportText(QString());
    if (pane.ProgressWheel1()) pane.ProgressWheel1()->hide();
    pane.setSortOrder(state_.sortLib);
    pane.setViewName(TR::TRLibrary());
    list.allowDupSelection = false;

    // Taken before catnumOLD is overwritten below, as it decides both whether the rows are cleared
    // and which record ends up selected.
    const bool sameSelection = state_.catnum == state_.catnumOLD;
    // A new selection starts from an empty list; the same one overwrites its rows in place.
    if (!sameSelection) list.deleteAllRows(false);
    if (zuDb* db = host_.library()) fillByCategory(pane, *db);
    if (sameSelection) {
        list.selectedRecord = noted;
    } else {
        // Recorded only after the fill: if the fill throws, the old number stays and the next call
        // still treats the selection as new.
        state_.catnumOLD = state_.catnum;
        list.listIndex(false, 1);
    }

    if (pane.height() > kShortPaneHeight) {
        reselect(list, list.selectedRecord);
        if (!pane.CategoryName().isEmpty() && !searchText(pane).isEmpty()) {
            findNow(pane);
            reselect(*pane.listFiltered(), notedFiltered);
        } else {
            if (list.FloatScroll) list.FloatScroll->ShowMe();
            list.Draw();
        }
    }
    if (zuDb* db = host_.library()) offerEmptyCategoryRemoval(pane, *db);
    refreshFilterIfShown(pane);
    pane.update();
}

// The range of catnum picks the query: below 0 the ticked categories, 0 uncategorized tracks, 1
// all tracks or a running search, 2 and up one named category. At the end the row arrays are sized
// to the larger of the last record index and the count: 11 record entries and a count of 8 give
// 10.
void LibraryListDisplay::fillByCategory(cPlaylistControl& pane, zuDb& db) {
    ZuList& list = *pane.list();
    const CategoryBrowserState browser = host_.categoryBrowser();
    const int catnum = state_.catnum;
    auto fill = [&](const QString& category, bool matchAny) {
        list.listCount =
            int(db.searchEngineCat(category, state_.sortLib, matchAny, list.listRecords,
                                   browser.includeAudio, browser.includeVideo));
    };
    if (catnum < 0) {
        pane.setCategoryName(TR::TRMultipleSelected());
        fill(browser.catpopsel, browser.multiOr);
    } else if (catnum == 0) {
        pane.setCategoryName(TR::TRUncategorized());
        fill(QString(), true);
    } else if (catnum == 1) {
        pane.setCategoryName(TR::TRempty());
        ZuSearchField* field = searchField(pane);
        // A field whose mode is still empty counts as searching everything.
        const bool searchAll =
            field && (field->mode.isEmpty() ||
                      sameText(field->mode, TR::TRSearch() + QStringLiteral(" All")));
        if (!searchText(pane).isEmpty() && searchAll) {
            findNow(pane);  // the whole library's matches, counted by that search
        } else {
            list.listCount = int(db.searchEngineAllTracks(
                state_.sortLib, list.listRecords, browser.includeAudio, browser.includeVideo));
        }
    } else {
        const QString name = db.catList(catnum);
        pane.setCategoryName(name);
        fill(name, true);
    }
    // The search grows the record array alone: the meta and selection arrays follow it.
    list.resizeRows(
        std::max<std::int64_t>(std::int64_t(list.listRecords.size()) - 1, list.listCount));
}

void LibraryListDisplay::offerEmptyCategoryRemoval(cPlaylistControl& pane, zuDb& db) {
    const CategoryBrowserState browser = host_.categoryBrowser();
    // A negative number stands for several ticked categories, so there is no single entry to
    // offer.
    if (pane.list()->listCount != 0 || state_.catnum < 0) return;
    const QString name = db.catList(state_.catnum);
    if (pane.CategoryName() != name || name == previouslyAskedAboutEmptyCategory_) return;
    // With a media toggle off, a count of 0 does not show that the category is empty: it may hold
    // tracks of the hidden kind.
    if (!browser.includeAudio || !browser.includeVideo) return;
    // Noted before the dialog opens, so that a refill started while it is handled does not ask
    // about the same name again.
    previouslyAskedAboutEmptyCategory_ = name;
    db.removeCategoryDialog();
}
