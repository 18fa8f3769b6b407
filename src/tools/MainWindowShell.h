#pragma once
// What the shared windows ask of the main window, which lives in a higher area: whether it
// exists, and showing it (which makes it on first use and
// runs its whole opening). Installed by the program at start-up through Seam; the default
// has no main window and does nothing.
#include "platform/Seam.h"

class QWidget;

class MainWindowShell {
  public:
    virtual ~MainWindowShell() = default;
    // The main window, or null before it is made and after it closed.
    virtual QWidget* window() = 0;
    virtual void show() = 0;
};

class MainWindowShellDefaults : public MainWindowShell {
  public:
    QWidget* window() override { return nullptr; }
    void show() override {}
};
template <>
struct SeamDefault<MainWindowShell> {
    using type = MainWindowShellDefaults;
};
