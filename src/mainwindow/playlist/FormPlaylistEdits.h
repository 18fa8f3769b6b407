#pragma once
// The main window's commands that change the playlist's rows in place (PlaylistEdits.h on
// the playlist pane's list): Insert Break (the button, the three Playlist menu items and the
// track menu's item), Duplicate Track, Remove Duplicates, Clear Red Played Marks, Add 5
// Random, Randomize (the Random button and the menu item) and Remove from Playlist (the track
// menu's item and the playlist's keys). What they ask of the window comes through
// FormEditPorts.
#include "mainwindow/playlist/PlaylistEdits.h"

class form1;

class FormEditPorts : public EditPorts {
  public:
    explicit FormEditPorts(form1& window) : w_(window) {}

    bool keepCuedTrack() override;
    bool keepCuedTrackBeforeInsert() override;
    bool confirm(const QString& message, const QString& okCaption) override;
    void alert(const QString& message) override;
    void flash(int mode, const QString& action) override;
    void tick() override;
    void showWait() override;
    void waitProgress(const QString& text) override;
    void hideWait() override;
    std::int64_t inRange(std::int64_t lo, std::int64_t hi) override;

  private:
    form1& w_;
};

namespace formplaylistedits {

// The menu items' handlers (while the main window is in front) and the Insert Break, Random
// and Requests buttons; with them Note Request, Save as Category, the volume steps, Refresh
// Play Counts and the microphone talk-over.
void wire(form1& window);

// Remove from Playlist: the selected upcoming rows flash and then go, after the replace
// warning when the cued row is among them.
void rem_click(form1& window);

// Open Playlist (the button and Playlist > Open...): the left pane shows the saved playlists,
// or the library again when it shows them. Opened while the left pane's search field has the
// keys, the focus stays there; otherwise the pane's list with a selected row takes it (the
// saved playlists first, then the music library's), or the saved playlists.
void load_click(form1& window);

}  // namespace formplaylistedits
