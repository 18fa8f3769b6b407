#pragma once
// The main window as a deck's track display, track box and track menu reach it
// (Seam<DeckPanesWindow>): the album-art views, the play queue's next row, the mixer switch,
// the click clock and the deck's track commands, each acting on the deck's own record.
// Installed for as long as it lives.
#include "decks/DeckPanesWindow.h"

class form1;
class ZualbumArt;

class FormDeckPanes final : public DeckPanesWindow {
  public:
    explicit FormDeckPanes(form1& window);
    ~FormDeckPanes() override;

    bool mixerShown() override;
    void showAlbumArt(bool nextView, std::int64_t record) override;
    double albumArtProgress(bool nextView) override;
    void setAlbumArtProgress(bool nextView, double percent) override;
    std::int64_t nextRowRecord() override;
    QString nextRowMeta(const QString& key) override;
    double doubleClickTicks() override;
    void setDoubleClickTicks(double ticks) override;
    // Edit and Edit Categories run the menu's handlers (available once one is registered);
    // Show in Folder, Remove from Requests and Remove from Library act here.
    bool trackCommandAvailable(const QString& itemName) override;
    void runTrackCommand(const QString& itemName, std::int64_t record) override;

  private:
    ZualbumArt* view(bool nextView) const;
    void showFile(std::int64_t record);
    void removeFromRequests(std::int64_t record);

    form1& w_;
};
