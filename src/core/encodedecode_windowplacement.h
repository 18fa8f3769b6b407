#pragma once
// Window placement on the attached screens: the remembered frames of six kinds of window in
// the numbered settings store, put back when the window opens and kept reachable (a frame off
// every screen is reset and centred, one too large for its screen is pulled onto it), the
// main window's large first frame, centring within allowances, and derived rectangles for
// animations. Main thread only.
//
// Coordinates are global, origin at the top-left of the main screen (screen 0), y down. A
// window's *content* rectangle is QWidget::geometry(); its *frame* adds the title bar above.
#include <QList>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace encodedecode {

// The four setting ids (left, top, width, height) of the window's kind, matched by class
// (a subclass matches too); `ids` is left as it was for a window of no kind.
void windowPositionPrefs(const QWidget& window, QList<std::int64_t>& ids);
// Saves the window's content rectangle under its kind's ids; writes nothing for other windows.
void windowPositionPrefs(const QWidget& window);
// The saved content rectangle; (0, 0, 0, 0) for a window of no kind.
QRect windowPositionPrefsRect(const QWidget& window);

// Places the window from its saved frame (or its current one when `useCurrentFrame`), kept
// on a connected screen and within its size limits.
void MoveWindowWithAutoResetIfOffscreen(QWidget& window, bool useCurrentFrame);
// The main window's first frame: as large as the allowances of screen `screenIndex`, at its top.
void MoveWindowHeroSize(QWidget& window, int screenIndex);
// Centres the window on screen `screenIndex`, shrunk to the allowances; `placeHigh` puts its
// top at 19.1 % of the free height instead of the middle.
void MoveWindowCenter(QWidget& window, int screenIndex, bool placeHigh);
// A window's place at its first showing: its saved frame when its kind has one, else high
// in the middle of the main window's screen (so a new window never starts at a screen edge,
// where a window manager may have put it). Later showings keep where the user moved it.
void placeAtFirstShow(QWidget& window);
// Where the screen of the main window keeps room for a panel: "left", "bottom", "right" or
// "hidden"; "bottom" when there is no main window on a screen.
QString getDockPosition();
// The frame the window manager draws round the window: the window's own once it has been
// framed (kept for its next showings); for a window not framed yet, the frame of another of the
// program's shown titled windows, which the same window manager draws alike; none for a
// window without a title bar (frameless, past the window manager, in full screen).
QMargins frameMarginsOf(const QWidget& window);
// The frame the window is drawn with while it has its title bar, also while it has none now.
QMargins titledFrameMarginsOf(const QWidget& window);
// Moves the window, not maximised nor in full screen, so that it lies whole, frame and all, on
// the screen that holds most of it: a window partly past a screen's edge opens whole. One off
// every screen stays there (it is put there on purpose).
void keepWholeOnScreen(QWidget& window);
// A rectangle derived from the window's content rectangle: absolute values (0 keeps the
// current one) or offsets added to it. The window is not changed.
QRect boundsMod(const QWidget& window, int left, int top, int width, int height, bool absolute);

// Out of a full screen, a window manager that still holds the window in it can drop the place
// asked for the window and keep the full screen's corner, while the toolkit holds the place it
// asked for and never hears otherwise: every later place asked from the toolkit's idea of the
// window leaves it there, its title bar above the screen. Once the window system's answers
// have come (a few seconds after the change), the X server is asked where the shown window
// stands; where it has the window at the size the toolkit holds but elsewhere, the toolkit is
// told the true place and the place it held is asked again. While the window has another size
// there (still being answered), it is asked again later, a few times at most. Nothing happens
// where the window system is not X11, nor to a window full screen, maximised or minimised.
void askAgainForADroppedPlaceLater(QWidget& window);

// The placement rules on plain values, apart from the live windows and screens.
namespace placement {

// A screen's full rectangle and its available area (without panels).
struct Screen {
    QRect geometry;
    QRect available;
};

QString dockPosition(const Screen& screen);

// The largest width and height a centred or hero window may take on an available area.
QSize allowance(const QRect& available, const QString& dock);

QRect heroFrame(const QRect& available, const QString& dock);
QRectF centredFrame(const QRect& available, const QString& dock, QSize frameSize, bool placeHigh);

struct RestoreInput {
    QList<QRect> available;  // the screens' available areas, main screen first
    QString dock;            // the dock position on the main window's screen
    QRect currentFrame;      // the window's frame now
    QRect savedContent;      // what the settings hold (all 0: nothing saved)
    int titleBar = 0;        // frame height minus content height
    QSize minimum{0, 0};     // content size limits
    QSize maximum{16777215, 16777215};
    bool resizable = true;
    bool isMainWindow = false;
    bool useCurrentFrame = false;
};

// The frame to set, or nothing when the window stays as it is.
std::optional<QRectF> restoredFrame(const RestoreInput& in);

// The content rectangle moved so that its frame (the content with `frame` round it) lies
// whole within the available area that holds most of it, as far as it fits (a larger frame
// starts at the area's top left); unchanged when it meets no area.
QRect wholeOnScreen(const QRect& content, const QMargins& frame, const QList<QRect>& available);

}  // namespace placement

}  // namespace encodedecode
