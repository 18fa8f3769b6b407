#pragma once
// The main window's side of the library tool windows: their parent window, the rows of the
// left library list, the playback loop, and the left pane's "Duplicates" view.
class form1;

namespace formlibrarytools {

void install(form1& window);

}  // namespace formlibrarytools
