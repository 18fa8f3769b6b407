#pragma once
// What the playlist's transport and editing commands call of window parts that are built
// elsewhere: the selection flash, the ambient video playlist, the video window and the
// editor windows. Reached through `Seam<PlaylistNeighbours>`, which the program serves with
// the main window's (FormPlaylistNeighbours); without it PlaylistNeighboursDefaults does
// nothing visible.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class PlaylistNeighbours {
  public:
    virtual ~PlaylistNeighbours() = default;

    // Flashes the selection of the playlist (mode 1) or of both panes (mode 2), then runs
    // `action` (none when empty); `queued` waits behind a running flash.
    virtual void selectButtFlash(int mode, const QString& action, bool queued) = 0;

    // The ambient video playlist: append a record, clear it, its play mode.
    virtual void ambientAddRow(std::int64_t record, bool select) = 0;
    virtual void ambientClear(bool noConfirm) = 0;
    virtual bool ambientPlaying() = 0;

    // The video window after a stop: menu bar back when full screen, hidden unless it is
    // set to stay open.
    virtual void hideVideoUnlessKept() = 0;
    // The category and track editor windows hide before records are removed.
    virtual void hideEditors() = 0;
};

// None of them: no flash (and its action is not run), nothing added to or cleared from an
// ambient playlist, which never plays, and no windows to hide. Tests build on it to stand in
// for only some.
class PlaylistNeighboursDefaults : public PlaylistNeighbours {
  public:
    void selectButtFlash(int, const QString&, bool) override {}
    void ambientAddRow(std::int64_t, bool) override {}
    void ambientClear(bool) override {}
    bool ambientPlaying() override { return false; }
    void hideVideoUnlessKept() override {}
    void hideEditors() override {}
};
template <>
struct SeamDefault<PlaylistNeighbours> {
    using type = PlaylistNeighboursDefaults;
};
