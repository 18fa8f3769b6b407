#pragma once
// The main window's Print command: which list the operator means (the play log or a track's
// play history when their window has the focus, else the library or playlist pane that last
// took it, else a list with a selection), its title and subtitle, and the print window that
// prints it. With no such list the operator is told to pick one.
#include <QString>

class form1;
class cPlaylistControl;
class QTableView;

namespace formprint {

// True when a print window or the message was shown, false after a failure.
bool fileprint_Action(form1& window);

// The print window for a list box under the title and subtitle; every column or only the
// visible ones.
void printListBox(QTableView* list, const QString& title, const QString& subtitle, bool allColumns);

// "Search: text • " while the pane's search field holds text, else empty.
QString searchPiece(const cPlaylistControl& pane);

}  // namespace formprint
