#pragma once
// The main window's side of the library's seams: the wait window's task and progress texts,
// the main-loop tick, the sound-effect hot keys, the request list and the play queue, the
// library pane and the category browser, the scans' windows, the import of missing entries,
// the request notes, and the play log and tag import that the library host adds.
#include <memory>

class form1;
class zuDb;

namespace LibraryWindowServices {

// Installs the window's implementations of the library's seams; with no window only the
// wait window's texts and the library host are served.
void install(form1* window);

// A new library object, with the window's seams installed.
std::unique_ptr<zuDb> makeLibrary(form1* window);

}  // namespace LibraryWindowServices
