#pragma once
// What playlist sorting needs of a playlist pane (`cPlaylistControl`): its full track list,
// whether a search filter shows, its sort order caption and its search. The pane widget
// implements it; zuDb::sortPlaylist and zuDb::sortPlaylistReverse do the work.
#include <QString>

class ZuListRows;

class PlaylistSortPane {
  public:
    virtual ~PlaylistSortPane();
    virtual ZuListRows* list() = 0;
    // True while the filtered list of a search shows.
    virtual bool listFilteredVisible() = 0;
    // Stores the option text as the sort order of both lists and rebuilds the caption.
    virtual void SortOrder(const QString& optionText) = 0;
    // "refresh" repeats the last search, keeping the filtered list's scroll position.
    virtual void Find(const QString& searchText, const QString& mode) = 0;
};
