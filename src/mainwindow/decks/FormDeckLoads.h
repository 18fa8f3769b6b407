#pragma once
// The main window as a deck's loads and drops reach it (Seam<DeckLoadWindow>): its main loop,
// replace warning and now-playing display, the output levels, the mixer, the deck roles and
// the playlist's next row. Installed for as long as it lives.
#include "decks/DeckLoadWindow.h"

class form1;
class ZuList;

class FormDeckLoads final : public DeckLoadWindow {
  public:
    explicit FormDeckLoads(form1& window);
    ~FormDeckLoads() override;

    void mainloop() override;
    bool warnReplacePlaying(bool currentDeck) override;
    void showOnAir(std::int64_t record) override;
    void setIntro(double seconds) override;
    void setOutputLevels(std::int64_t index, int levelSet, int level) override;
    void resetAutoGain(bool leftDeck) override;
    void applyMixerLevels() override;
    void linkWaveStrip(Controler& deck) override;
    void resetAdvance(bool mirrored) override;
    void makeNextDeck(Controler& deck) override;
    void cueForward() override;
    std::int64_t librarySelectedRecord() override;
    std::int64_t playlistSelectedRecord() override;
    void insertNextRow(std::int64_t record) override;
    void insertLibrarySelectionNext() override;
    void movePlaylistSelectionNext() override;
    void queueFolderImport(const QString& path) override;

  private:
    ZuList* playlist() const;
    // The playlist's row 1 selected and the list scrolled to its top.
    ZuList* selectNextRow();

    form1& w_;
};
