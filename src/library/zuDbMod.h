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

}  // namespace zuDbMod
