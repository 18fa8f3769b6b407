#include "mainwindow/panes/LibraryPaneEvents.h"

#include "core/CatchAll.h"
#include "core/TR.h"

namespace librarypane {

void open(LibraryPaneHost& host) {
    catchAll("form1.cLibrary.Open", [&] {
        host.setKselIndex(1);
        host.setDragType(dragkeys::kSong);
        // Library rows are not taken back: a drop of "song" is refused by both lists.
        host.acceptDrops({dragkeys::kPlay, dragkeys::kTrackList, dragkeys::kAmbient});
        host.setViewName(TR::TRLibrary());
    });
}

void dropped(LibraryPaneHost& host, const QStringList& keys) {
    catchAll("form1.cLibrary.DropObject", [&] {
        host.mainloop();  // playback is served before the work
        // Onto the request list, each carried kind files the selected record as a request.
        if (keys.contains(dragkeys::kPlay)) {
            if (host.requestsLit()) {
                host.noteRequest();
            } else {
                host.arrowCursor();
                host.removeSelectedPlaylistRows();
            }
        }
        if (keys.contains(dragkeys::kAmbient)) {
            if (host.requestsLit()) {
                host.noteRequest();
            } else {
                host.removeSelectedAmbientRows();
            }
        }
        if (keys.contains(dragkeys::kTrackList) && host.requestsLit()) host.noteRequest();
    });
}

void doubleClicked(LibraryPaneHost& host) {
    catchAll("form1.cLibrary.DoubleClick", [&] {
        if (!host.optionHeld()) {
            host.addToPlaylist();
            return;
        }
        host.selectFirstUncuedRow();
        host.insertBeforeSelected();
    });
}

void closeClicked(LibraryPaneHost& host) {
    catchAll("form1.cLibrary.Action", [&] {
        host.setRequestsLit(false);
        host.emptySearchText();
        host.focusVisibleList();
        host.scrollVisibleListToTop();
        host.displaysongs(true);
    });
}

void findChanged(LibraryPaneHost& host, const QString& text) {
    catchAll("form1.cLibrary.FindChange", [&] { host.findGlobal(text); });
}

}  // namespace librarypane
