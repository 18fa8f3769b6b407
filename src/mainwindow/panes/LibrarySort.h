#pragma once
// The library pane's sort menu: eight orders, each held in the window's sortLib as its
// localized name, and the Folders item, which shows the folder view and keeps the order.
#include <QString>
#include <array>
#include <cstdint>

struct LibrarySortItem {
    const char* itemName;                  // the menu item's object name
    QString (*itemText)(const QString&);   // the menu text (of a language)
    QString (*orderText)(const QString&);  // what sortLib becomes
    std::int64_t sortMode;                 // the library's order of that name
    bool rebuildFirst;       // the order is rebuilt before it is shown (play counts change)
    const char* reportName;  // the name a failure is reported under
};

// In menu order; the Folders item is not among them.
const std::array<LibrarySortItem, 8>& librarySortItems();
inline constexpr const char* kSortLibFolders = "SortLibFolders";

// What a sort item does to the window.
class LibrarySortHost {
  public:
    virtual ~LibrarySortHost() = default;
    virtual void showWait() = 0;  // the shared wait sheet, without Cancel
    virtual void hideWait() = 0;
    virtual void rebuildOrder(std::int64_t sortMode) = 0;  // zuDb.sortDatabase
    virtual void setSortLib(const QString& order) = 0;
    virtual void swapLeftDisplay(const QString& view, bool refresh, bool libraryOnly) = 0;
    virtual void displaysongs(bool refresh) = 0;
    virtual void redrawPlaylist() = 0;  // the list of the playlist pane
};

// Runs the menu item of that name; false when it failed (reported under the item's name)
// or is no sort item.
bool runLibrarySort(LibrarySortHost& host, const QString& itemName);
