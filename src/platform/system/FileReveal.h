#pragma once
// Shows a file selected in the desktop's file manager: the FileManager1 D-Bus service's
// ShowItems (through dbus-send, with the file's URL as one argument), else the file's folder
// opened by the desktop. Tests may replace the action.
#include <QString>
#include <functional>

namespace platform {

// Returns whether a file manager was asked; the path must be absolute.
bool revealFile(const QString& absolutePath);

// Replaces the action (nullptr restores the desktop's). For tests.
void setRevealAction(std::function<bool(const QString&)> action);

}  // namespace platform
