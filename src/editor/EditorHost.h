#pragma once
// What the track editor reaches of the main window: the preview state it shares with the
// main window's own preview, where a preview may play, the decks, the edit-next step, the
// windows it opens of the main window's, a pass of the main loop, and what follows a save on
// the main window's lists and decks. The main window installs its implementation through
// Seam<EditorHost>; without one (tests, no main window) EditorHostDefaults keeps the preview
// state itself, previews on the cue output, knows no decks and has no lists.
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Seam.h"

class QWidget;

class EditorHost {
  public:
    virtual ~EditorHost() = default;

    // form1.eplay: above 0 while a preview plays (its length), 0 while none does, below 0
    // after the editor's preview failed to open (the code).
    virtual double eplay() = 0;
    virtual void setEplay(double value) = 0;
    // form1.previewToggle, the main window's own preview: stops a running preview.
    virtual void previewToggle() = 0;
    // The editor stopped its own preview: the main window's preview state, Preview button and
    // strip as after its own stop, but the player keeps the editor's track.
    virtual void previewStopped() = 0;
    // form1.splitMixPreviewMode, and the mixer's pan_click that applies it.
    virtual void setSplitMixPreviewMode(bool on) = 0;
    virtual void mixerPanClick(bool redraw) = 0;

    // Where a preview plays: the output role ("outCue" or "outPlay") and whether it shares
    // the program's output and channel while the playlist runs (then it is panned hard left
    // and the program hard right).
    struct PreviewRoute {
        QString role = QStringLiteral("outCue");
        bool splitMix = false;
    };
    virtual PreviewRoute previewRoute() = 0;

    // Whether a deck (left or right) plays this record now.
    virtual bool deckPlaysRecord(std::int64_t record) = 0;
    // The left deck's player index and the output level it is meant to have (form1.outvol);
    // channel -1 when there is no such deck.
    struct DeckLevel {
        std::int64_t channel = -1;
        std::int64_t level = 0;
    };
    virtual DeckLevel leftDeckLevel() = 0;

    // Edit Next: whether the list that holds the selection has a row after the selected one,
    // and the step itself (form1.editNext: the selection one row down, the open record saved,
    // the editor opened on the new row).
    virtual bool sourceListHasNextRow() = 0;
    virtual void editNext() = 0;

    // The tap-tempo window over `parent`: the tapped tempo, or -1 when cancelled or none.
    virtual double tapTempo(QWidget* parent) = 0;
    // The play-history window of the record, modal; `hasPlayHistory` says whether there is
    // such a window (its button is disabled while there is none).
    virtual void showPlayHistory(std::int64_t record) = 0;
    virtual bool hasPlayHistory() = 0;

    // After a save of these records: the play queue's total time, the next deck cued again
    // when it holds one of them and is idle (or its track display refreshed while it plays),
    // the library pane refilled, the playlist and the now-playing text redrawn, the
    // sound-effect pads refilled.
    virtual void recordsSaved(const std::vector<std::int64_t>& records) = 0;
};

// No main window: the preview state kept here, previews on the cue output, no decks, no lists
// and no windows to open.
class EditorHostDefaults : public EditorHost {
  public:
    double eplay() override { return eplay_; }
    void setEplay(double value) override { eplay_ = value; }
    void previewToggle() override { eplay_ = 0; }
    void previewStopped() override { eplay_ = 0; }
    void setSplitMixPreviewMode(bool) override {}
    void mixerPanClick(bool) override {}
    PreviewRoute previewRoute() override { return {}; }
    bool deckPlaysRecord(std::int64_t) override { return false; }
    DeckLevel leftDeckLevel() override { return {}; }
    bool sourceListHasNextRow() override { return false; }
    void editNext() override {}
    double tapTempo(QWidget*) override { return -1; }
    void showPlayHistory(std::int64_t) override {}
    bool hasPlayHistory() override { return false; }
    void recordsSaved(const std::vector<std::int64_t>&) override {}

  private:
    double eplay_ = 0;
};
template <>
struct SeamDefault<EditorHost> {
    using type = EditorHostDefaults;
};
