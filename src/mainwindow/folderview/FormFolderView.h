#pragma once
// The main window's folders view: makes the one pane at the library pane's place, hidden,
// and answers what the pane asks of the window (the selected record and the record buttons,
// the selection's track list, the playback loop, the way back to the library list).
class QRect;
class QWidget;
class folderViewControl;
class form1;

namespace formfolderview {

folderViewControl* make(form1& window, QWidget& frame, const QRect& place);

}  // namespace formfolderview
