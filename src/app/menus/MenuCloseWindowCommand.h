#pragma once
// File > Close Window of the windows below the menus, on the application's menu bar: the
// window's handler of the item and its enabling routine, which enables it.
#include "core/CloseWindowCommand.h"

class MenuCloseWindowCommand final : public CloseWindowCommand {
  public:
    void add(QWidget* window, std::function<bool()> close) override;
};
