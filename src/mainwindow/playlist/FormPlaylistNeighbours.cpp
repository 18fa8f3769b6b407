/*
 * Carries the playlist commands' effects over to the ambient video playlist, the video window and
 * the editor windows. The ambient and editor calls ask window_() for the main window each time and
 * look up the part they need from it, so a missing window or part makes them do nothing, or answer
 * false.
 */
#include "mainwindow/playlist/FormPlaylistNeighbours.h"

#include "categories/cat1.h"
#include "editor/edit1.h"
#include "mainwindow/FormVideoMenu.h"
#include "mainwindow/categories/FormCategories.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormAmbient.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "playback/AVEngine.h"

namespace {

// Null when there is no window or it has no FormAmbient, so callers test the result before using
// it.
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

// A video window never made has nothing to hide.
void FormPlaylistNeighbours::hideVideoUnlessKept() {
    if (!avengine::exists()) return;
    AVEngine& video = avengine::host();
    // Runs before the VideoAlwaysOn test, so a full-screen video gives the menu bar back even when
    // its window stays up.
    if (video.fullScreenSize()) video.showMenuBar(true);
    if (!formvideomenu::checked(QStringLiteral("VideoAlwaysOn"))) video.hideMe();
}

// An editor left open over a removed record could only have its save refused.
void FormPlaylistNeighbours::hideEditors() {
    form1* window = window_();
    if (!window) return;
    if (FormCategories* categories = FormCategories::of(*window)) categories->hideEditor();
    if (FormEditor* editor = FormEditor::of(*window); editor && editor->editorMade())
        editor->editor().hide();
}
