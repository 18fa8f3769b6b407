/*
 * Links the main window's edit commands to one editor window and answers that editor's questions
 * about the preview, the decks and the lists. The Edit button and both menu items end in
 * edit_click, which opens the editor only after the administration check. editNext moves the
 * selection on, saves, and returns to edit_click, with w_.currentSelectedRecord carrying the
 * record from step to step. After a save, recordsSaved brings the queue, the idle deck and the
 * displays up to date.
 */
#include "mainwindow/editor/FormEditor.h"

#include <QWidget>
#include <algorithm>

#include "app/menus/Menu.h"
#include "app/menus/MenuCommands.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListBox.h"
#include "controls/cPlaylistControl.h"
#include "core/CatchAll.h"
#include "core/UiServices.h"
#include "decks/BPMtap.h"
#include "decks/Controler.h"
#include "editor/edit1.h"
#include "logging/history/PlayHistory.h"
#include "mainwindow/form1.h"
#include "mainwindow/media/FormSoundEffects.h"
#include "mainwindow/mixer/Mixer.h"
#include "mainwindow/mixer/PreviewRouting.h"
#include "mainwindow/preview/FormPreviewDeck.h"
#include "media/ambient/AmbientListBox.h"
#include "media/ambient/AmbientPlaylistControl.h"

// A second call finds the existing child and returns it, so the menu handlers and the button are
// not connected twice. A new object belongs to the window through its QObject parent, which
// deletes it.
FormEditor& FormEditor::attach(form1& window) {
    FormEditor* found = of(window);
    return found ? *found : *new FormEditor(window);
}

FormEditor* FormEditor::of(const form1& window) {
    return window.findChild<FormEditor*>(QString(), Qt::FindDirectChildrenOnly);
}

FormEditor::FormEditor(form1& window) : QObject(&window), w_(window) {
    Seam<EditorHost>::install(this);
    registerMenuItems();
    if (ZuButtonMod::ZuButton* button = w_.edit()) {
        connect(button, &ZuButtonMod::ZuButton::MouseUp, this, [this] { edit_click(); });
    }
}

FormEditor::~FormEditor() {
    // Nothing reaches the main window through the editor while the two go.
    if (&Seam<EditorHost>::get() == this) Seam<EditorHost>::install(nullptr);
    editor_.reset();
}

edit1& FormEditor::editor() {
    if (!editor_) editor_ = std::make_unique<edit1>(&w_);
    return *editor_;
}

// Tests the pointer instead of calling editor(), so asking the question does not make the window.
bool FormEditor::editorOpen() const { return editor_ && editor_->isVisible(); }

void FormEditor::registerMenuItems() {
    MenuCommands& commands = Menu::instance().commands();
    commands.addWindowHandler(&w_, QStringLiteral("FileEdit"), [this] {
        catchAll("form1.FileEdit", [&] { edit_click(); });
        return true;
    });
    commands.addWindowHandler(&w_, QStringLiteral("TrackEdit"), [this] {
        edit_click();
        return true;
    });
}

void FormEditor::edit_click() {
    catchAll("form1.edit_click", [&] {
        if (!Seam<encodedecode::PreferencesService>::get().isAdminModeElseShowLogin()) return;
        // With neither a positive record nor a multiple selection there is nothing to edit, and
        // the editor is not made here either.
        if (w_.currentSelectedRecord > 0 || w_.multiSelectList)
            editor().dialog(w_.currentSelectedRecord, w_.multiSelectList);
    });
}

// ---- The preview ----

double FormEditor::eplay() { return w_.eplay; }

void FormEditor::setEplay(double value) { w_.eplay = value; }

void FormEditor::previewToggle() {
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) {
        preview->deck().previewToggle();
    } else {
        // Without a preview deck there is nothing to toggle, so the shared state is set to 0,
        // which eplay() then returns to the editor.
        w_.eplay = 0;
    }
}

void FormEditor::previewStopped() {
    if (FormPreviewDeck* preview = FormPreviewDeck::of(w_)) {
        preview->deck().release();
    } else {
        w_.eplay = 0;
    }
}

void FormEditor::setSplitMixPreviewMode(bool on) { w_.splitMixPreviewMode = on; }

void FormEditor::mixerPanClick(bool redraw) {
    if (w_.mixerWin) w_.mixerWin->pan_click(redraw);
}

// The editor's preview goes where the main window's own goes: the cue output, the program
// output while Option (Alt) is held as it starts, the idle deck's output with discrete
// outputs.
EditorHost::PreviewRoute FormEditor::previewRoute() {
    const FormPreviewDeck* preview = FormPreviewDeck::of(w_);
    if (!preview) return {};
    const previewrouting::Route route = previewrouting::previewRoute(preview->routing());
    return {route.role, route.splitMix};
}

// ---- The decks ----

bool FormEditor::deckPlaysRecord(std::int64_t record) {
    // A deck counts only while it is playing: a record that is merely loaded on a stopped deck
    // gives false.
    for (Controler* deck : {w_.ControllerLeft, w_.ControllerRight})
        if (deck && deck->playing && deck->dbRecord() == record) return true;
    return false;
}

EditorHost::DeckLevel FormEditor::leftDeckLevel() {
    const Controler* left = w_.ControllerLeft;
    // Channel becomes an index into outvol, so a negative one must be refused before the cast
    // makes it a huge unsigned number. With no left deck or a channel out of range the caller gets
    // a default DeckLevel.
    if (!left || left->Channel < 0 || left->Channel >= std::int64_t(w_.outvol.size())) return {};
    return {left->Channel, w_.outvol[std::size_t(left->Channel)]};
}

// ---- Edit Next ----

ZuList* FormEditor::selectionList() const {
    cPlaylistControl* pane = w_.ksel == 1 ? w_.cLibrary() : w_.ksel == 2 ? w_.cPlaylist() : nullptr;
    return pane ? pane->listVisible() : nullptr;
}

// The ambient video playlist's showing list box while it has the keyboard focus.
ZuListBox* FormEditor::ambientList() const {
    return w_.ksel == 8 && w_.AmbientPlaylist ? w_.AmbientPlaylist->listVisible() : nullptr;
}

// The two kinds of list count differently. The ambient list box starts at 0, so of five rows index
// 3 has a next row and index 4 has none. A ZuList starts at 1, so index 4 of five has one and
// index 5 has none; with index 0, row 1 counts as the next. The playlist pane is measured by
// cueCount, not by listCount.
bool FormEditor::sourceListHasNextRow() {
    if (ZuListBox* ambient = ambientList())
        return ambient->ListIndex() >= 0 && ambient->ListIndex() < ambient->RowCount() - 1;
    ZuList* list = selectionList();
    if (!list) return false;
    return w_.ksel == 1 ? list->listIndex() < list->listCount
                        : list->listIndex() < list->cueCount();
}

void FormEditor::editNext() {
    catchAll("form1.editNext", [&] {
        ZuList* list = selectionList();
        if (list) {
            list->listIndex(false, list->listIndex() + 1);
            list->Draw();
            // A row without a positive record leaves the current record as it was.
            if (list->selectedRecord > 0) w_.currentSelectedRecord = list->selectedRecord;
        } else if (ZuListBox* ambient = ambientList()) {
            // Its selection event sets the current record; the last row stays selected.
            ambient->setListIndex(std::min(ambient->ListIndex() + 1, ambient->RowCount() - 1));
        }
        // Both values are taken before save_click because the save can change the current record
        // and the list's index; the tests after it compare with them.
        const std::int64_t noted = w_.currentSelectedRecord;
        const int notedIndex = list ? list->listIndex() : 0;
        editor().save_click();
        // Index 0 means that the save left no row selected, so the row number from before it is
        // selected again.
        if (list && list->listIndex() == 0 && notedIndex > 0) list->listIndex(false, notedIndex);
        // The save re-sorted the library: the selection is put back on the following row.
        if (list && w_.ksel == 1 && w_.currentSelectedRecord != noted) {
            // The index goes back by one, for example from 5 to 4. At 1 it cannot go lower, so
            // only the view moves up a row, if it is scrolled at all.
            const int index = list->listIndex();
            if (index > 1) {
                list->listIndex(false, index - 1);
            } else if (index == 1) {
                if (list->ScrollPosition > 0) {
                    --list->ScrollPosition;
                    list->Draw();
                }
            } else {
                // No row is selected here, so the last one is taken and the view goes to the end:
                // a rowCount of 20 and a listCount of 50 give a ScrollPosition of 30. A list that
                // fits its pane keeps its scroll position.
                if (list->rowCount < list->listCount)
                    list->ScrollPosition = list->listCount - list->rowCount;
                list->listIndex(false, list->listCount);
            }
        }
        // The steps above may have moved the selection again, and edit_click opens whatever record
        // is current, so it is read once more before that call.
        if (list && list->selectedRecord > 0) w_.currentSelectedRecord = list->selectedRecord;
        Seam<encodedecode::DialogService>::get().hideme();
        edit_click();
    });
}

// ---- Windows of the main window's ----

// The shared tap-tempo window, modal over the editor.
double FormEditor::tapTempo(QWidget* parent) { return BPMtap::getbpm(parent); }

// The record's play-history window; the program always has one, so its button is enabled.
void FormEditor::showPlayHistory(std::int64_t record) { PlayHistory::showHistory(record); }
bool FormEditor::hasPlayHistory() { return true; }

void FormEditor::recordsSaved(const std::vector<std::int64_t>& records) {
    catchAll("edit1.recordsSaved", [&] {
        ZuList* queue = w_.cPlaylist() ? w_.cPlaylist()->list() : nullptr;
        if (queue) {
            queue->calculateTotalListTime();
            // An empty queue gives 0, which skips the deck update. The decks are touched only when
            // the first cued record is among those saved.
            const std::int64_t next = queue->cueCount() > 0 ? queue->CuedRecord(1) : 0;
            if (next > 0 && std::find(records.begin(), records.end(), next) != records.end()) {
                // The idle deck takes the new values; a playing one shows its new labels.
                if (w_.DeckNext && !w_.DeckNext->playing) {
                    w_.cueNext(true);
                } else if (w_.DeckNext) {
                    w_.DeckNext->updateTrackDisplay();
                }
            }
        }
        w_.displaysongs(false);
        if (queue) queue->Draw();
        w_.displayCurrent();
        if (FormSoundEffects* pads = FormSoundEffects::of(w_)) pads->refreshIfShown();
    });
}
