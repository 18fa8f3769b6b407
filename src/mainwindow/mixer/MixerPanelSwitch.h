#pragma once
// The numbers of the mixer panel's switch: the window's growth to the mixer layout's minimum
// within its screen, the top strip's parking place, the mixer's centred left edge and the
// left level meter beside the left deck.
#include <QRect>
#include <QSize>

namespace mixerpanel {

inline constexpr QSize kShownMinimum{840, 720};
inline constexpr QSize kHiddenMinimum{800, 580};
inline constexpr int kParkTop = -500;     // out of sight above the window
inline constexpr int kMeterHeight = 226;  // the level meters in the mixer layout
inline constexpr double kMoveSeconds = 0.5;

// The window (left, top, width, height on the desktop) grown to at least 840 x 720 within the
// free area of its screen (the desktop's rectangle clear of its panels): it keeps its top-left
// corner unless that would carry it past the area's right or bottom edge (the bottom only when
// its top is more than 22 below the area's top), then it moves back in, never past the area's
// left or top.
QRect grownWindow(const QRect& window, const QRect& freeArea);

// The top strip's top while the mixer shows.
int stripParkTop(int stripHeight);

// The mixer's left edge, centred in the window.
int mixerLeft(int windowWidth, int mixerWidth);

// The left level meter 40 left of the left deck (at 14 at least), 31 wide where there is
// room: an odd width, 0 when it would be below 6.
struct Meter {
    int left = 0;
    int width = 0;
    bool operator==(const Meter&) const = default;
};
Meter leftMeter(int deckLeft);

}  // namespace mixerpanel
