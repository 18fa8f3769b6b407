#pragma once
// The main window's handling of the library pane's events: its opening (drag types), drops
// of playlist, ambient and track-list rows onto it, the double-click into the playlist, the
// close button of the Requests and Duplicates views, and the search of the whole library.
#include <QString>
#include <QStringList>

// The drag keys the library pane's lists carry and accept.
namespace dragkeys {
inline const QString kSong = QStringLiteral("song");  // rows of the library pane
inline const QString kPlay = QStringLiteral("play");  // rows of the playlist pane
inline const QString kAmbient = QStringLiteral("avpl");
inline const QString kTrackList = QStringLiteral("plst");  // folder view, play log, deck
}  // namespace dragkeys

class LibraryPaneHost {
  public:
    virtual ~LibraryPaneHost() = default;
    // Open: the pane's keyboard index, its lists' drag type and accepted drops, its name.
    virtual void setKselIndex(int index) = 0;
    virtual void setDragType(const QString& key) = 0;
    virtual void acceptDrops(const QStringList& keys) = 0;
    virtual void setViewName(const QString& name) = 0;

    virtual void mainloop() = 0;
    virtual bool requestsLit() const = 0;
    virtual void setRequestsLit(bool lit) = 0;
    virtual void noteRequest() = 0;  // note_Click(False, False) on the selected record
    virtual void arrowCursor() = 0;
    virtual void removeSelectedPlaylistRows() = 0;  // rem_click
    virtual void removeSelectedAmbientRows() = 0;

    virtual bool optionHeld() const = 0;  // the Alt key as the keyboard reports it now
    virtual void addToPlaylist() = 0;     // add_click
    // The playlist's first row after the cued rows selected as by a click, scrolled to top.
    virtual void selectFirstUncuedRow() = 0;
    virtual void insertBeforeSelected() = 0;  // insert_click(False)

    virtual void emptySearchText() = 0;
    virtual void focusVisibleList() = 0;
    virtual void scrollVisibleListToTop() = 0;
    virtual void displaysongs(bool refresh) = 0;
    virtual void findGlobal(const QString& text) = 0;
};

namespace librarypane {
void open(LibraryPaneHost& host);
// After a drop on either list; `keys` are the drag keys the item carries.
void dropped(LibraryPaneHost& host, const QStringList& keys);
void doubleClicked(LibraryPaneHost& host);
void closeClicked(LibraryPaneHost& host);
void findChanged(LibraryPaneHost& host, const QString& text);
}  // namespace librarypane
