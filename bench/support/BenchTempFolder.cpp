#include "BenchTempFolder.h"

#include "support/ProcessTempFolder.h"

namespace {

ProcessTempFolder& ownFolder() {
    static ProcessTempFolder folder;
    return folder;
}

// Made while the program is being loaded, before main() and anything it makes.
const bool madeBeforeMain = (ownFolder(), true);

}  // namespace

namespace benchsupport {

QString sharedTempPath() { return ownFolder().parent(); }

}  // namespace benchsupport
