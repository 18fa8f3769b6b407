#pragma once
// Every benchmark program works in a temporary folder of its own, made before main() and gone
// after it (tests/support/ProcessTempFolder.h): no test's files, nor another benchmark's, lie
// beside the files it makes, where the program's searches for a moved file could take them.
// What a benchmark makes once and keeps for later runs goes in the temporary folder the program
// was started with.
#include <QString>

namespace benchsupport {

// The temporary folder the program was started with (the system's, or the TMPDIR it was given).
QString sharedTempPath();

}  // namespace benchsupport
