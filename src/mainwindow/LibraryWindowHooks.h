#pragma once
// The main window's side of the library object's hooks: the wait window's task and
// progress texts, the main-loop tick, the sound-effect hot keys, the request list and the
// play queue. Added on top of the library's own hooks (zuDbHooks).
#include <memory>

class form1;
class zuDb;

namespace LibraryWindowHooks {

// Installs the window-level hooks on `db`; with no window only the wait window's are set.
void install(zuDb& db, form1* window);

// A new library object with the library's and the window's hooks installed.
std::unique_ptr<zuDb> makeLibrary(form1* window);

}  // namespace LibraryWindowHooks
