// The main window's playlist pane as the play queue, and the panes' hosts.
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "mainwindow/form1.h"
#include "mainwindow/playlist/FormPlaylistHosts.h"
#include "mainwindow/transitions/PlaylistQueueZuList.h"

void form1::wirePlaylistPane() {
    ZuList& list = *cPlaylist_->list();
    list.isPlaylist = true;
    playQueue_ = std::make_unique<ZuListPlaylistQueue>(list);
    playlistHosts_ = std::make_shared<FormPlaylistHosts>(*this);
}
