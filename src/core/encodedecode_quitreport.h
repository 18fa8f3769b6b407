#pragma once
// A failure once the quit is under way: nobody need be at the screen any more, so it is a
// time-stamped line of the report window and a line on stderr, never a window that waits for
// an answer. Main thread only.
#include <QString>

namespace encodedecode {

void reportFailureAtQuit(const QString& message);

}  // namespace encodedecode
