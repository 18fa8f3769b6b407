#pragma once
// What the out-of-process player needs of the player host's video window and of the main
// window when the helper shows the video in a window of its own: the open mode, the last
// known top-left corner of the video window, the visible player index, the menu bar, the
// display count, the pointer, two Video menu check items and the decks of the playlist. The
// helper's window reports (hidden, moved, resized) are handed back through it. The program
// installs its implementation at start-up through `Seam<IPCPlayerVideoHost>`; until then
// IPCPlayerVideoHostDefaults serves.
#include <cstdint>
#include <optional>

#include "platform/Seam.h"

namespace ipcvideohost {
// The number of attached displays, at least 1 (1 without a graphical application).
int screenCount();
}  // namespace ipcvideohost

class IPCPlayerVideoHost {
  public:
    virtual ~IPCPlayerVideoHost();

    // AVEngine.vidshow: 0 none chosen yet, 1 always open, 2 always closed, 3 open with video.
    virtual std::int64_t vidshow() = 0;
    // AVEngine.viewerLeft, viewerTop (screen points).
    virtual std::int64_t viewerLeft() = 0;
    virtual std::int64_t viewerTop() = 0;
    // AVEngine.lastPlayerVisible: a player index, -1 for none.
    virtual std::int64_t lastPlayerVisible() = 0;
    // AVEngine.showMenuBar(show).
    virtual void showMenuBar(bool show) = 0;
    // The number of attached displays (at least 1).
    virtual int displayCount() = 0;
    // encodedecode.ObscureCursor: hides the pointer until the mouse next moves.
    virtual void obscureCursor() = 0;
    // The Video menu's check items VideoAlwaysOn and VideoHideMenubarWhenFull.
    virtual bool videoAlwaysOnChecked() = 0;
    virtual bool hideMenubarWhenFullChecked() = 0;
    // form1.playlistStarted, and the Channel of form1.DeckCurrent / DeckNext (none: no deck).
    virtual bool playlistStarted() = 0;
    virtual std::optional<std::int64_t> currentDeckChannel() = 0;
    virtual std::optional<std::int64_t> nextDeckChannel() = 0;

    // The helper's window reports: hidden by the user, moved, resized (screen coordinates).
    virtual void helperWindowHidden() = 0;
    virtual void helperWindowMoved(std::int64_t left, std::int64_t top) = 0;
    virtual void helperWindowResized(std::int64_t width, std::int64_t height) = 0;
};

// No player host: no mode chosen, the window at (20, 40) with no player in it, the screens'
// count, no menus, playlist or decks; the reports go nowhere.
class IPCPlayerVideoHostDefaults : public IPCPlayerVideoHost {
  public:
    std::int64_t vidshow() override { return 0; }
    std::int64_t viewerLeft() override { return 20; }
    std::int64_t viewerTop() override { return 40; }
    std::int64_t lastPlayerVisible() override { return 0; }
    void showMenuBar(bool) override {}
    int displayCount() override { return ipcvideohost::screenCount(); }
    void obscureCursor() override {}
    bool videoAlwaysOnChecked() override { return false; }
    bool hideMenubarWhenFullChecked() override { return false; }
    bool playlistStarted() override { return false; }
    std::optional<std::int64_t> currentDeckChannel() override { return std::nullopt; }
    std::optional<std::int64_t> nextDeckChannel() override { return std::nullopt; }
    void helperWindowHidden() override {}
    void helperWindowMoved(std::int64_t, std::int64_t) override {}
    void helperWindowResized(std::int64_t, std::int64_t) override {}
};
template <>
struct SeamDefault<IPCPlayerVideoHost> {
    using type = IPCPlayerVideoHostDefaults;
};
