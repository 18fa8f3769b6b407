/*
 * Lets a deck that loads a track or takes a drop act on the main window, as the installed
 * DeckLoadWindow for its lifetime. Most calls pass straight through to the window, its mixer or
 * its panes. The playlist operations share two helpers: one finds the list, the other selects row
 * 1 before something is inserted there. A missing pane or mixer turns the call into a no-op or a
 * record of 0.
 */
#include "mainwindow/decks/FormDeckLoads.h"

#include "controls/Timer.h"
#include "controls/ZuButton.h"
#include "controls/ZuList.h"
#include "controls/ZuListServices.h"
#include "controls/cPlaylistControl.h"
#include "decks/Controler.h"
#include "mainwindow/drops/FormDrops.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/LevelStripLink.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

// The window keeps levels for the players 1 to 4.
bool isPlayerOfADeck(std::int64_t index) { return index >= 1 && index <= 4; }

}  // namespace

FormDeckLoads::FormDeckLoads(form1& window) : w_(window) { Seam<DeckLoadWindow>::install(this); }

FormDeckLoads::~FormDeckLoads() {
    if (&Seam<DeckLoadWindow>::get() == this) Seam<DeckLoadWindow>::install(nullptr);
}

void FormDeckLoads::mainloop() { w_.mainloop(); }

bool FormDeckLoads::warnReplacePlaying(bool currentDeck) {
    return w_.WarnReplacePlaying(currentDeck);
}

void FormDeckLoads::showOnAir(std::int64_t record) {
    w_.currentPlayingRecord = record;
    w_.displayCurrent();
}

void FormDeckLoads::setIntro(double seconds) {
    w_.introticks = seconds;
    w_.movieticks = 0;
}

void FormDeckLoads::setOutputLevels(std::int64_t index, int levelSet, int level) {
    // Checked before the cast: an index of -1 would become a huge unsigned value and make at()
    // throw.
    if (!isPlayerOfADeck(index)) return;
    w_.outvolset.at(std::size_t(index)) = levelSet;
    w_.outvol.at(std::size_t(index)) = level;
}

void FormDeckLoads::resetAutoGain(bool leftDeck) { w_.autoGainLev.at(leftDeck ? 0 : 1) = 1.0; }

void FormDeckLoads::applyMixerLevels() {
    if (!w_.mixerWin) return;
    w_.mixerWin->rightOutLevel_click();
    w_.mixerWin->leftOutLevel_click();
}

void FormDeckLoads::linkWaveStrip(Controler& deck) { levelstrip::link(w_, deck); }

void FormDeckLoads::resetAdvance(bool mirrored) {
    if (!w_.mixerWin) return;
    if (ZuButtonMod::ZuButton* advance = w_.mixerWin->advance()) {
        advance->setValue(false);
        advance->drawIconFlipped = mirrored;
        advance->update();
    }
}

void FormDeckLoads::makeNextDeck(Controler& deck) {
    // Both roles change together, so the two decks stay opposite: making the left deck next makes
    // the right one current.
    w_.DeckNext = &deck;
    w_.DeckCurrent = &deck == w_.ControllerLeft ? w_.ControllerRight : w_.ControllerLeft;
}

void FormDeckLoads::cueForward() { w_.pl_ff_click(); }

std::int64_t FormDeckLoads::librarySelectedRecord() {
    cPlaylistControl* pane = w_.cLibrary();
    return pane ? pane->list()->selectedRecord : 0;
}

std::int64_t FormDeckLoads::playlistSelectedRecord() {
    ZuList* list = playlist();
    return list ? list->selectedRecord : 0;
}

ZuList* FormDeckLoads::playlist() const {
    cPlaylistControl* pane = w_.cPlaylist();
    return pane ? pane->list() : nullptr;
}

ZuList* FormDeckLoads::selectNextRow() {
    // Null tells the callers that there is no playlist, and they then insert nothing.
    ZuList* list = playlist();
    if (!list) return nullptr;
    list->listIndex(false, 1);
    list->ScrollPosition = 0;
    return list;
}

void FormDeckLoads::insertNextRow(std::int64_t record) {
    // The row is selected before the insert so that the list already stands at row 1 when the
    // record goes in.
    ZuList* list = selectNextRow();
    if (!list) return;
    Seam<ZuListHost>::get().selectButtFlash(1, QString(), true);
    list->insertRow(record, -1, true);
    list->Draw();
}

void FormDeckLoads::insertLibrarySelectionNext() {
    if (!selectNextRow()) return;
    w_.insert_click(false);
}

void FormDeckLoads::movePlaylistSelectionNext() {
    ZuList* list = playlist();
    // A selection at row 1 or above is already next or not below it, so there is nothing to move
    // up.
    if (!list || list->listIndex() <= 1) return;
    // The target counts from the start of the list, not from the cue: with cueOffset 4 the rows go
    // to 5.
    list->moveSelectedRows(list->cueOffset + 1);
    list->Draw();
}

void FormDeckLoads::queueFolderImport(const QString& path) {
    // The folder joins the dropped-files queue as a single entry, so it is handled like files
    // dropped on the window.
    FormDrops::attach(w_).droppedFiles().queueFiles({QFileInfo(path)});
}
