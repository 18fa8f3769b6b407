#pragma once
// The wait window as the library's long operations see it: the task title, the progress text
// below it, and whether the window is up. The window installs it; by default nothing shows.
#include <QString>

#include "core/Seam.h"

class LibraryProgressUi {
  public:
    virtual ~LibraryProgressUi() = default;
    // The percentage or count under the task title ("45%", "Checking Files: 3 of 9").
    virtual void updateProgress(const QString& text) { (void)text; }
    // The task title ("Loading Library...").
    virtual void updateProgressTask(const QString& text) { (void)text; }
    // True while the wait window is shown, so that a long sort reports its progress.
    virtual bool waitActive() { return false; }
};
