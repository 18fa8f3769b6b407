#pragma once
// Shows a file selected in the desktop's file manager: the FileManager1 D-Bus service's
// ShowItems on the session bus, with the file's URL as the one item of its array, else (no
// session bus, or the service answers with an error) the file's folder opened by the
// desktop. Tests may replace the action.
#include <QString>
#include <functional>

namespace platform {

// The path must be absolute. `failed` runs (maybe later, when the desktop has answered) when
// neither a file manager nor the desktop's opener could show it. Main thread.
void revealFile(const QString& absolutePath, std::function<void()> failed = {});

// Replaces the action (nullptr restores the desktop's); it answers whether it showed the
// file. For tests.
void setRevealActionForTesting(std::function<bool(const QString&)> action);

}  // namespace platform
