// The main window as the decks' tempo tools reach it (Seam<DeckTempoWindow>): the mixer's
// cue preview for a tapped deck, the redraw once a tapped BPM is saved, and the library
// search for tracks near a deck's tempo, installed for as long as the window lives.
#include <QLineEdit>

#include "controls/ZuList.h"
#include "controls/ZuSearchField.h"
#include "controls/ZuSearchHeader.h"
#include "controls/cPlaylistControl.h"
#include "core/TR.h"
#include "decks/DeckTempoWindow.h"
#include "mainwindow/form1.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

class WindowDeckTempo final : public DeckTempoWindow {
  public:
    explicit WindowDeckTempo(form1& window) : w_(window), seam_(this) {}

    void mixPreview(int deck) override {
        if (w_.mixerWin) w_.mixerWin->mixPreview_click(deck, true);
    }

    void showSavedBpm() override {
        w_.displaysongs(false);
        redrawPlaylist();
        w_.displayCurrent();
    }

    // The library's order is kept to return to once the search is cleared; the search
    // itself runs from the field's find timer, as typed text does. An empty order (a first
    // start stores none) is the title order: kept empty it would read as nothing to return
    // to, and the library would stay in BPM order after the search.
    void searchLibraryByBpm(const QString& bpmText) override {
        w_.sortReturnAfterMatchBPM = w_.sortLib.isEmpty() ? TR::TRbyTitle() : w_.sortLib;
        w_.sortLib = TR::TRbyBPM();
        cPlaylistControl* library = w_.cLibrary();
        if (library) library->SortOrder(w_.sortLib);
        w_.displaysongs(false);
        // The playlist's rows show the key of the library's order, now the BPM.
        redrawPlaylist();
        if (!library || !library->header() || !library->header()->search()) return;
        ZuSearchField* field = library->header()->search();
        field->mode.clear();
        // A collapsed field is opened first: its hidden input takes no keyboard, and text put
        // into an input without it starts no search.
        field->focusInput();
        field->input()->setText(bpmText);
    }

  private:
    void redrawPlaylist() {
        if (cPlaylistControl* queue = w_.cPlaylist(); queue && queue->list())
            queue->list()->update();
    }

    form1& w_;
    ScopedSeam<DeckTempoWindow> seam_;
};

}  // namespace

std::shared_ptr<DeckTempoWindow> form1::makeDeckTempo(form1& window) {
    return std::make_shared<WindowDeckTempo>(window);
}
