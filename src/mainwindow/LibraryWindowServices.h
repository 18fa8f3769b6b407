#pragma once
// The main window's side of the library's seams: the wait window's task and progress texts,
// the main-loop tick, the sound-effect hot keys, the request list and the play queue.
#include <memory>

class form1;
class zuDb;

namespace LibraryWindowServices {

// Installs the window's implementations of the library's seams; with no window only the
// wait window's texts are served.
void install(form1* window);

// A new library object, with the window's seams installed.
std::unique_ptr<zuDb> makeLibrary(form1* window);

}  // namespace LibraryWindowServices
