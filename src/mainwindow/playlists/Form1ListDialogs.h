#pragma once
// The main window's side of the list save dialog and the list chooser: its "no dialogs"
// flag, its open playlists pane read again after saved playlists were deleted while it
// shows, and the application's second-modal flag. Installed with the open playlists pane.
#include "controls/lists/ListDialogsHost.h"

class Form1ListDialogs final : public ListDialogsHost {
  public:
    bool nodialogs() override;
    void refreshPlaylistsPane() override;
    void setSecondaryModalVisible(bool on) override;

    // The one host, installed for the program's run.
    static void install();
};
