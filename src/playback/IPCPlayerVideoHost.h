#pragma once
// What the out-of-process player needs of the player host's video window and of the main
// window when the helper shows the video in a window of its own: the open mode, the last
// known top-left corner of the video window, the visible player index, the menu bar, the
// display count, the pointer, two Video menu check items and the decks of the playlist. The
// helper's window reports (hidden, moved, resized) are handed back through it. The program
// installs its implementation at start-up through `Seam<IPCPlayerVideoHost>`; until then the
// defaults below serve.
#include <cstdint>
#include <optional>

#include "platform/Seam.h"

class IPCPlayerVideoHost {
  public:
    virtual ~IPCPlayerVideoHost();

    // AVEngine.vidshow: 0 none chosen yet, 1 always open, 2 always closed, 3 open with video.
    virtual std::int64_t vidshow();
    // AVEngine.viewerLeft, viewerTop (screen points).
    virtual std::int64_t viewerLeft();
    virtual std::int64_t viewerTop();
    // AVEngine.lastPlayerVisible: a player index, -1 for none.
    virtual std::int64_t lastPlayerVisible();
    // AVEngine.showMenuBar(show).
    virtual void showMenuBar(bool show);
    // The number of attached displays (at least 1).
    virtual int displayCount();
    // encodedecode.ObscureCursor: hides the pointer until the mouse next moves.
    virtual void obscureCursor();
    // The Video menu's check items VideoAlwaysOn and VideoHideMenubarWhenFull.
    virtual bool videoAlwaysOnChecked();
    virtual bool hideMenubarWhenFullChecked();
    // form1.playlistStarted, and the Channel of form1.DeckCurrent / DeckNext (none: no deck).
    virtual bool playlistStarted();
    virtual std::optional<std::int64_t> currentDeckChannel();
    virtual std::optional<std::int64_t> nextDeckChannel();

    // The helper's window reports: hidden by the user, moved, resized (screen coordinates).
    virtual void helperWindowHidden();
    virtual void helperWindowMoved(std::int64_t left, std::int64_t top);
    virtual void helperWindowResized(std::int64_t width, std::int64_t height);
};
