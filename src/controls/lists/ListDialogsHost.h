#pragma once
// What the list save dialog and the list chooser reach of the program: the main window's
// "no confirmation dialogs" flag, the open playlists pane refreshed after saved playlists
// were deleted, and the flag that tells the program a second modal window is up. Installed
// by the main window's playlists side; the default is no main window.
#include "platform/Seam.h"

class ListDialogsHost {
  public:
    virtual ~ListDialogsHost() = default;
    virtual bool nodialogs() = 0;
    // When the main window shows its playlists view: the pane reads the folder again.
    virtual void refreshPlaylistsPane() = 0;
    virtual void setSecondaryModalVisible(bool on) = 0;
};

class ListDialogsHostDefaults final : public ListDialogsHost {
  public:
    bool nodialogs() override { return false; }
    void refreshPlaylistsPane() override {}
    void setSecondaryModalVisible(bool) override {}
};
template <>
struct SeamDefault<ListDialogsHost> {
    using type = ListDialogsHostDefaults;
};
