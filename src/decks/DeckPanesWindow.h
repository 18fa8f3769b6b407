#pragma once
// What a deck's track display, track box and track menu reach of the main window beyond the
// panes' selection (Seam<PlaylistPaneHost>): the two album-art views, the play queue's next
// row, the mixer panel's switch, the click clock shared with the compact deck, and the track
// menu's commands. The main window installs its implementation with
// Seam<DeckPanesWindow>::install; until then there is no album art, no next row, and no
// track command.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class DeckPanesWindow {
  public:
    virtual ~DeckPanesWindow() = default;

    // form1.mixerButt is lit: the two-deck mixer panel shows.
    virtual bool mixerShown() = 0;
    // The album-art view form1.AlbumArt (nextView false) or form1.AlbumArtNext (true) shows
    // the record (-1 a break, 0 nothing).
    virtual void showAlbumArt(bool nextView, std::int64_t record) = 0;
    // Its progress in per cent; -1 while the view is hidden.
    virtual double albumArtProgress(bool nextView) = 0;
    virtual void setAlbumArtProgress(bool nextView, double percent) = 0;

    // The play queue's row after the current one: its record (0 none, -1 a break) and a
    // meta value of it.
    virtual std::int64_t nextRowRecord() = 0;
    virtual QString nextRowMeta(const QString& key) = 0;

    // form1.doubleClickTicks: when the last single click on a deck or the compact deck was
    // made (clickticks of its press).
    virtual double doubleClickTicks() = 0;
    virtual void setDoubleClickTicks(double ticks) = 0;

    // The track commands of the deck's track menu by item name ("TrackEdit" and the rest),
    // acting on the deck's record; whether one can run here.
    virtual bool trackCommandAvailable(const QString& itemName) = 0;
    virtual void runTrackCommand(const QString& itemName, std::int64_t record) = 0;
};

// No main window: nothing shows and no command runs.
class DeckPanesWindowDefaults : public DeckPanesWindow {
  public:
    bool mixerShown() override { return false; }
    void showAlbumArt(bool, std::int64_t) override {}
    double albumArtProgress(bool) override { return -1; }
    void setAlbumArtProgress(bool, double) override {}
    std::int64_t nextRowRecord() override { return 0; }
    QString nextRowMeta(const QString&) override { return {}; }
    double doubleClickTicks() override { return ticks_; }
    void setDoubleClickTicks(double ticks) override { ticks_ = ticks; }
    bool trackCommandAvailable(const QString&) override { return false; }
    void runTrackCommand(const QString&, std::int64_t) override {}

  private:
    double ticks_ = 0;
};
template <>
struct SeamDefault<DeckPanesWindow> {
    using type = DeckPanesWindowDefaults;
};
