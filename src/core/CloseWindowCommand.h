#pragma once
// File > Close Window for the windows of the areas below the menus: a window gives how it
// closes, and while it is the front window the menus enable the item and run that. The
// program installs the menus' implementation; without menus there is no such item to run.
#include <functional>

#include "platform/Seam.h"

class QWidget;

class CloseWindowCommand {
  public:
    virtual ~CloseWindowCommand() = default;
    // `close` answers whether it dealt with the command (false: the application's own
    // handler comes next, which does nothing). Forgotten when the window is destroyed.
    virtual void add(QWidget* window, std::function<bool()> close) = 0;
};

class CloseWindowCommandDefaults : public CloseWindowCommand {
  public:
    void add(QWidget*, std::function<bool()>) override {}
};
template <>
struct SeamDefault<CloseWindowCommand> {
    using type = CloseWindowCommandDefaults;
};
