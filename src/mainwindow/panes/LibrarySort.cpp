/*
 * Carries out a sort menu item by looking its object name up in a fixed table and driving the
 * window through LibrarySortHost. An order item sets the window's order, asks for the library view
 * and redraws the lists, while Folders only switches the view. The work runs in catchAll under the
 * item's own report name, so a failure there comes back as false.
 */
#include "mainwindow/panes/LibrarySort.h"

#include "core/CatchAll.h"
#include "core/TR.h"
#include "library/zuDb.h"

const std::array<LibrarySortItem, 8>& librarySortItems() {
    // The rows hold the TR functions, not their results, so a text is fetched when it is needed.
    static const std::array<LibrarySortItem, 8> items{{
        {"SortLibTitle", TR::TRTitle, TR::TRbyTitle, 1, false, "form1.SortLibTitle"},
        {"SortLibArtist", TR::TRArtist, TR::TRbyArtist, 2, false, "form1.SortLibArtist"},
        {"SortLibAlbum", TR::TRAlbum, TR::TRbyAlbum, 7, false, "form1.SortLibAlbum"},
        {"SortLibBPM", TR::TRBPM, TR::TRbyBPM, 3, false, "form1.SortLibBPM"},
        {"SortLibPlayCount", TR::TRPlayCount, TR::TRbyPlays, 6, true, "form1.SortLibPlayCount"},
        {"SortLibTime", TR::TRTime, TR::TRbyTime, 8, false, "form1.SortLibTime"},
        {"SortLibYear", TR::TRYear, TR::TRbyYear, 9, false, "form1.SortLibYear"},
        {"SortLibDateAdded", TR::TRDateAdded, TR::TRbyDate, 10, false, "form1.SortLibDateAdded"},
    }};
    return items;
}

namespace {
void sortBy(LibrarySortHost& host, const LibrarySortItem& item) {
    if (item.rebuildFirst) {
        host.showWait();
        host.rebuildOrder(item.sortMode);
        host.hideWait();
    }
    // The new order is in place before the view switch and the redraws, so none of them starts
    // from the old one.
    host.setSortLib(item.orderText(QString()));
    host.swapLeftDisplay(QStringLiteral("library"), true, false);
    host.displaysongs(false);
    host.redrawPlaylist();
}
}  // namespace

bool runLibrarySort(LibrarySortHost& host, const QString& itemName) {
    if (itemName == QLatin1String(kSortLibFolders)) {
        return catchAll("form1.SortLibFolders", [&] {
            host.swapLeftDisplay(QStringLiteral("folders"), true, false);
            return true;
        });
    }
    for (const LibrarySortItem& item : librarySortItems()) {
        if (itemName != QLatin1String(item.itemName)) continue;
        return catchAll(item.reportName, [&] {
            sortBy(host, item);
            return true;
        });
    }
    return false;
}
