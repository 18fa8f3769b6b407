#include "mainwindow/playlist/FormPlaylistNeighbours.h"

#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "media/ambient/AmbientPlaylistControl.h"

namespace {

AmbientPlaylistControl* ambientOf(form1* window) {
    FormAmbient* ambient = window ? FormAmbient::of(*window) : nullptr;
    return ambient ? &ambient->pane() : nullptr;
}

}  // namespace

void FormPlaylistNeighbours::ambientAddRow(std::int64_t record, bool select) {
    if (AmbientPlaylistControl* pane = ambientOf(window_())) pane->AddRow(record, select);
}

void FormPlaylistNeighbours::ambientClear(bool noConfirm) {
    if (AmbientPlaylistControl* pane = ambientOf(window_())) pane->ClearPlaylist(noConfirm);
}

bool FormPlaylistNeighbours::ambientPlaying() {
    AmbientPlaylistControl* pane = ambientOf(window_());
    return pane && pane->running();
}
