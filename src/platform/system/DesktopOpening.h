#pragma once
// Hands an address (a web page, a mail address, a folder) to the program the desktop opens it
// with: xdg-open where it is installed, whose exit status tells whether anything could open
// it, else the browser or opener the desktop names. `failed` runs (on the main thread, maybe
// later) when nothing opened it, so that the operator can be told; nothing is written to the
// error output, by the opener or otherwise. Tests may replace the opening.
#include <QUrl>
#include <functional>

namespace platform {

void openWithDesktop(const QUrl& address, std::function<void()> failed);

// Replaces the opening (nullptr restores the desktop's); it answers whether it opened the
// address. For tests.
void setDesktopOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace platform
