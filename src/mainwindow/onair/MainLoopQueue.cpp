#include "mainwindow/onair/MainLoopQueue.h"

#include "mainwindow/transitions/PlaylistQueue.h"

namespace onair {

// Until the window holds the play queue, the on-air code of the window works on rows kept
// here, which nothing fills: the idle deck stays empty and no segue is due.
PlaylistQueue& windowQueue(form1&) {
    static InMemoryPlaylistQueue rows;
    return rows;
}

}  // namespace onair
