#pragma once
// The one library object of the program, created when the main window opens and kept for
// the run. Set on the main thread at start-up (and by tests) before any thread reads it.
#include <memory>

class zuDb;

namespace zuDbMod {

// The library object; throws NilObjectException while there is none.
zuDb& zuData();
// True once a library object is installed.
bool hasZuData();
// Installs the library object (replacing and destroying the previous one; nullptr clears).
void setZuData(std::unique_ptr<zuDb> library);
// At the program's end: the library's threads stop and the object is no longer installed,
// but its memory is left to the system, which reclaims it at once, where freeing a large
// library's strings one by one takes seconds. Nothing is lost: it holds nothing unwritten
// by then. Under the leak checker it is freed as before.
void releaseAtExit();

}  // namespace zuDbMod
