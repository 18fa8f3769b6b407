#pragma once
// The wait window as the library's long operations see it: the task title, the progress text
// below it, and whether the window is up. The window installs it; by default nothing shows.
#include <QString>

#include "platform/Seam.h"

class LibraryProgressUi {
  public:
    virtual ~LibraryProgressUi() = default;
    // The percentage or count under the task title ("45%", "Checking Files: 3 of 9").
    virtual void updateProgress(const QString& text) = 0;
    // The task title ("Loading Library...").
    virtual void updateProgressTask(const QString& text) = 0;
    // True while the wait window is shown, so that a long sort reports its progress.
    virtual bool waitActive() = 0;
};

class LibraryProgressUiDefaults : public LibraryProgressUi {
  public:
    void updateProgress(const QString&) override {}
    void updateProgressTask(const QString&) override {}
    bool waitActive() override { return false; }
};
template <>
struct SeamDefault<LibraryProgressUi> {
    using type = LibraryProgressUiDefaults;
};
