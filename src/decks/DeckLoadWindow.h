#pragma once
// What loading a deck (by command or by a drop) reaches of the main window: one main-loop
// tick, the replace warning, the track on air and its now-playing display, the output levels
// and automatic gain, the mixer's level knobs, wave strip and advance button, the deck roles
// with discrete outputs, the playlist's next row and the dropped-file import. The main
// window installs its implementation with Seam<DeckLoadWindow>::install; until then nothing
// is warned about and nothing outside the deck changes.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class Controler;

class DeckLoadWindow {
  public:
    virtual ~DeckLoadWindow() = default;

    // One tick of form1.mainloop, so that the deck on air is served during the load.
    virtual void mainloop() = 0;
    // form1.WarnReplacePlaying: true when the operator keeps the track that can be heard.
    virtual bool warnReplacePlaying(bool currentDeck) = 0;
    // form1.currentPlayingRecord, then form1.displayCurrent.
    virtual void showOnAir(std::int64_t record) = 0;
    // form1.introticks (seconds) and form1.movieticks (0).
    virtual void setIntro(double seconds) = 0;
    // form1.outvolset and form1.outvol of a player index.
    virtual void setOutputLevels(std::int64_t index, int levelSet, int level) = 0;
    // form1.autoGainLev of the deck's side back to 1.
    virtual void resetAutoGain(bool leftDeck) = 0;
    // The mixer applies its level knobs: the right deck's, then the left deck's.
    virtual void applyMixerLevels() = 0;
    // The mixer's wave strip of the deck's side follows the deck's player.
    virtual void linkWaveStrip(Controler& deck) = 0;
    // The mixer's advance button released, its icon mirrored for the right deck.
    virtual void resetAdvance(bool mirrored) = 0;
    // form1.DeckNext becomes the deck and form1.DeckCurrent the other deck.
    virtual void makeNextDeck(Controler& deck) = 0;
    // form1.pl_ff_click: the playlist's cue position one row on.
    virtual void cueForward() = 0;

    // The selected records of the left pane's list and of the playlist (0 for none).
    virtual std::int64_t librarySelectedRecord() = 0;
    virtual std::int64_t playlistSelectedRecord() = 0;
    // The playlist's row 1 selected, scrolled to the top, the selection flashed and the
    // record inserted there as a new selected row.
    virtual void insertNextRow(std::int64_t record) = 0;
    // The playlist's row 1 selected, scrolled to the top, and the left pane's selection
    // inserted there (form1.insert_click).
    virtual void insertLibrarySelectionNext() = 0;
    // The playlist's selected row, when it lies below row 1, moved up to row 1.
    virtual void movePlaylistSelectionNext() = 0;
    // A dropped folder queued for the dropped-file import, whose countdown restarts.
    virtual void queueFolderImport(const QString& path) = 0;
};

// No main window: nothing is kept, nothing is warned about, nothing changes.
class DeckLoadWindowDefaults : public DeckLoadWindow {
  public:
    void mainloop() override {}
    bool warnReplacePlaying(bool) override { return false; }
    void showOnAir(std::int64_t) override {}
    void setIntro(double) override {}
    void setOutputLevels(std::int64_t, int, int) override {}
    void resetAutoGain(bool) override {}
    void applyMixerLevels() override {}
    void linkWaveStrip(Controler&) override {}
    void resetAdvance(bool) override {}
    void makeNextDeck(Controler&) override {}
    void cueForward() override {}
    std::int64_t librarySelectedRecord() override { return 0; }
    std::int64_t playlistSelectedRecord() override { return 0; }
    void insertNextRow(std::int64_t) override {}
    void insertLibrarySelectionNext() override {}
    void movePlaylistSelectionNext() override {}
    void queueFolderImport(const QString&) override {}
};
template <>
struct SeamDefault<DeckLoadWindow> {
    using type = DeckLoadWindowDefaults;
};
