#pragma once
// What the playlist's transport and editing commands call of window parts that are built
// elsewhere: the selection flash, the ambient video playlist, the video window and the
// editor windows. Reached through `Seam<PlaylistNeighbours>`;
// the owner of each part installs its implementation. The default does nothing visible.
#include <QString>
#include <cstdint>

#include "platform/Seam.h"

class PlaylistNeighbours {
  public:
    virtual ~PlaylistNeighbours() = default;

    // Flashes the selection of the playlist (mode 1) or of both panes (mode 2), then runs
    // `action` (none when empty); `queued` waits behind a running flash.
    virtual void selectButtFlash(int /*mode*/, const QString& /*action*/, bool /*queued*/) {}

    // The ambient video playlist: append a record, clear it, its play mode.
    virtual void ambientAddRow(std::int64_t /*record*/, bool /*select*/) {}
    virtual void ambientClear(bool /*noConfirm*/) {}
    virtual bool ambientPlaying() { return false; }

    // The video window after a stop: menu bar back when full screen, hidden unless it is
    // set to stay open.
    virtual void hideVideoUnlessKept() {}
    // The category and track editor windows hide before records are removed.
    virtual void hideEditors() {}
};
