#pragma once
// Shows a file selected in the desktop's file manager: the FileManager1 D-Bus service's
// ShowItems on the session bus, with the file's URL as the one item of its array, else (no
// session bus, or the service answers with an error) the file's folder opened by the
// desktop. Tests may replace the action.
#include <QString>
#include <functional>

namespace platform {

// Returns whether a file manager was asked (the answer on the bus comes later); the path must
// be absolute. Main thread.
bool revealFile(const QString& absolutePath);

// Replaces the action (nullptr restores the desktop's). For tests.
void setRevealActionForTesting(std::function<bool(const QString&)> action);

}  // namespace platform
