#pragma once
// The main window as the menu bar's enabling and handlers see it (Seam<MenuMainWindow>),
// installed for as long as the window lives: its full-screen state, whether the playlist
// runs and how many rows the playlist pane still holds after the cue point. The playlist
// commands (start and stop, segue, automatic mode, five random tracks) do nothing until the
// window has them.
#include "app/menus/MenuMainWindow.h"
#include "platform/Seam.h"

class form1;

class FormMenuWindow final : public MenuMainWindow {
  public:
    explicit FormMenuWindow(form1& window);
    ~FormMenuWindow() override;

    QWidget* window() override;
    bool playlistStarted() override;
    int playlistCueCount() override;

  private:
    form1& window_;
};
