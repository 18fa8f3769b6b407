#include "mainwindow/buttons/ButtonStates.h"

#include <optional>

#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/encodedecode_state.h"
#include "mainwindow/editor/FormEditor.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/media/FormAmbient.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"
#include "tools/HideButtonsDialog.h"

namespace buttonstates {

namespace {

constexpr int kCuePositionBox = 19;  // the hide-buttons mask position of the cue buttons

void enable(QWidget* button, bool on) {
    if (WindowCoords::need(button)->isEnabled() != on) button->setEnabled(on);
}

void show(QWidget* button, bool on) {
    if (WindowCoords::visible(button) != on) WindowCoords::need(button)->setVisible(on);
}

ZuList& listOf(cPlaylistControl* pane) {
    ZuList* list = WindowCoords::need(pane)->list();
    return *WindowCoords::need(list);
}

bool isView(const QString& view, const char* name) {
    return view.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The preview keeps to the selected track (not while locked, nor on a break or marker row,
// nor while the track editor is open: the preview then stays with the track it edits).
void previewFollows(form1& w) {
    const FormEditor* editor = FormEditor::of(w);
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w))
        preview->deck().followSelection(w.currentSelectedRecordRaw, editor && editor->editorOpen());
}

void selectionButtons(form1& w, const ZuList& library) {
    enable(w.previewbutt(), w.currentSelectedRecord != 0);
    enable(w.Note(), w.currentSelectedRecord != 0);
    enable(w.edit(), w.currentSelectedRecord != 0 ||
                         (w.multiSelectList != nullptr && w.multiSelectList->selCount > 1));
    enable(w.addall(), library.listCount > 0);
    enable(w.addnext(), library.selectedRecord > 0);
}

// The cue-position button shows while the shown playlist has rows; brought back only where
// the hide-buttons choice lets it.
void cuePosition(form1& w, const ZuList& playlist) {
    const bool playlistView =
        w.currentViewRight.isEmpty() || isView(w.currentViewRight, "playlist");
    if (playlist.listCount + playlist.cueOffset == 0 || !playlistView) {
        show(w.PL_rew(), false);
    } else if (!WindowCoords::visible(w.PL_rew()) &&
               (!w.startup.hideInterfaceButtons ||
                HideButtonsDialog::instance().boxOn(kCuePositionBox))) {
        show(w.PL_rew(), true);
    }
}

// Play takes its press whenever it has something to do: a running playlist to stop, or a
// row after the cue point to start. A disabled button hears no press at all, so Play is
// enabled again as soon as rows arrive (an add, a restored queue, a stop with rows left).
void transport(form1& w, const ZuList& playlist) {
    enable(w.play(), w.playlistStarted || playlist.cueCount() != 0);
    if (playlist.cueCount() != 0) {
        if (!w.Segway()->isEnabled()) {
            enable(w.Segway(), true);
            if (w.adminmode) show(w.segandset(), true);
        }
        enable(w.looppl(), true);
        return;
    }
    if (!w.playlistStarted && WindowCoords::need(w.Segway())->isEnabled()) {
        enable(w.Segway(), false);
        show(w.segandset(), false);
    }
    enable(w.looppl(), false);
}

// Clear, random and save by the right pane's view: the playlist's rows still to play, or the
// ambient video playlist's rows. Clear leads: the three are written only when Clear changes,
// so a button another part disabled meanwhile keeps its state.
void listButtons(form1& w, const ZuList& playlist, const ZuList& library) {
    std::optional<bool> has;
    if (isView(w.currentViewRight, "playlist")) has = playlist.cueCount() != 0;
    if (isView(w.currentViewRight, "ambient")) {
        FormAmbient* ambient = FormAmbient::of(w);
        has = ambient && ambient->pane().avList()->RowCount() != 0;
    }
    if (has && WindowCoords::need(w.clearpl())->isEnabled() != *has) {
        w.clearpl()->setEnabled(*has);
        WindowCoords::need(w.randomButt())->setEnabled(*has);
        WindowCoords::need(w.save())->setEnabled(*has);
    }
    if (w.ksel == 1 && w.Requests2() && w.Requests2()->value())
        enable(w.clearpl(), library.listCount != 0);
}

}  // namespace

void refreshButtons(form1& w) {
    catchAll("form1.refreshButtons", [&] {
        if (encodedecode::quitnow()) return;
        previewFollows(w);
        ZuList& playlist = listOf(w.cPlaylist());
        ZuList& library = listOf(w.cLibrary());
        selectionButtons(w, library);
        cuePosition(w, playlist);
        transport(w, playlist);
        listButtons(w, playlist, library);
        if (!w.noAddNow) enable(w.jumpto(), playlist.listIndex() != 0);
    });
}

}  // namespace buttonstates
