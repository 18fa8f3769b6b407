#pragma once
// The main window as the menu bar's enabling and handlers see it (Seam<MenuMainWindow>),
// installed for as long as the window lives: its full-screen state, whether the playlist
// runs, how many rows the playlist pane still holds after the cue point, and the playlist's
// start and stop, segue and automatic mode, Add 5 Random and the Events command.
#include "app/menus/MenuMainWindow.h"
#include "platform/Seam.h"

class form1;

class FormMenuWindow final : public MenuMainWindowDefaults {
  public:
    explicit FormMenuWindow(form1& window);
    ~FormMenuWindow() override;

    QWidget* window() override;
    bool playlistStarted() override;
    int playlistCueCount() override;
    void playstart_click() override;
    void segway_clicked() override;
    void autoseg_click() override;
    void showEvents() override;
    void addrnd() override;

  private:
    form1& window_;
};
