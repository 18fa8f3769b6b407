#pragma once
// The Track menu of the log list: the main window's track commands for the selected row's
// track (the main window's current record). A row without a file name in its Path (an event,
// a stream) offers only Remove from Requests and Remove from Library...; the playlist's own
// items never show. The chosen item is carried out by the main window's handler of its name.
#include <QMenu>

namespace logwindow {

// Fills `menu` with the items, visible as the row allows; `owner` (the log window) runs the
// chosen one.
void fillLogTrackMenu(QMenu& menu, QObject* owner, bool rowHasFile);

}  // namespace logwindow
