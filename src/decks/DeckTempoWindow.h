#pragma once
// What a deck's tempo tools need of the main window: the mixer's cue preview switch (a tap
// on an idle deck previews it), the lists and now-playing texts to redraw once a tapped BPM
// is saved, and the library search by a BPM. The main window installs its implementation
// with Seam<DeckTempoWindow>::install; until then DeckTempoWindowDefaults does nothing.
#include <QString>

#include "platform/Seam.h"

class DeckTempoWindow {
  public:
    virtual ~DeckTempoWindow() = default;

    // mixerWin.mixPreview_click(deck, True): switches a deck's cue preview over (0 the left
    // deck, 1 the right).
    virtual void mixPreview(int deck) = 0;
    // A tapped BPM was written and the library re-sorted: the library pane, the play queue
    // and the now-playing texts are shown afresh.
    virtual void showSavedBpm() = 0;
    // Lists the library sorted by BPM (remembering the order it had) and searches it for
    // `bpmText`, a whole number, as if typed into the library's search field.
    virtual void searchLibraryByBpm(const QString& bpmText) = 0;
};

// No main window: nothing to switch, redraw or search.
class DeckTempoWindowDefaults final : public DeckTempoWindow {
  public:
    void mixPreview(int /*deck*/) override {}
    void showSavedBpm() override {}
    void searchLibraryByBpm(const QString& /*bpmText*/) override {}
};
template <>
struct SeamDefault<DeckTempoWindow> {
    using type = DeckTempoWindowDefaults;
};
