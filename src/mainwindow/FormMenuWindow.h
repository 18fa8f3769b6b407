#pragma once
// The main window as the menu bar's enabling and handlers see it (Seam<MenuMainWindow>),
// installed for as long as the window lives: its full-screen state, whether the playlist
// runs, how many rows the playlist pane still holds after the cue point, and the playlist's
// start and stop, segue and automatic mode, Add 5 Random, the transport of
// the deck on air, the mixer, full screen and the main loop.
#include <memory>

#include "app/menus/MenuMainWindow.h"
#include "mainwindow/FormLibraryToolsHost.h"
#include "platform/Seam.h"

class form1;

class FormMenuWindow final : public MenuMainWindow {
  public:
    explicit FormMenuWindow(form1& window);
    ~FormMenuWindow() override;

    QWidget* window() override;
    bool playlistStarted() override;
    int playlistCueCount() override;
    void playstart_click() override;
    void segway_clicked() override;
    void autoseg_click() override;
    void PlayPauseBreak() override;
    void rewind_click() override;
    void fastforward_click() override;
    void playcurend_click() override;
    void mixer_click() override;
    void FullScreenMode(bool enter) override;
    void mainloop() override;
    void addrnd() override;

  private:
    form1& window_;
    // The library tools' and print windows' view of the window, for as long as it lives.
    FormLibraryToolsHost libraryTools_{window_};
};
