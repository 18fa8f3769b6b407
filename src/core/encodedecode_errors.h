#pragma once
// The one sink for unexpected errors: every catch-all hands its exception and its
// method name here.
#include <QString>

#include <exception>

namespace encodedecode {

// First step (any thread): builds the error line and, when nothing is pending, keeps it
// and arms the main-thread timer that shows it. `exception` may be null: then `name` is
// the whole message. End-of-application and end-of-thread exceptions are rethrown.
// Only the reporter's own timer passes fromTimer true.
void ReportError(const QString& name, const std::exception* exception, bool fromTimer = false);

}  // namespace encodedecode
