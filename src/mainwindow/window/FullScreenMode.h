#pragma once
// Full-screen mode of the main window: entering saves the windowed frame (not during
// start-up), leaving gives the window a sound frame again: the stored one when it is usable,
// else a default size centred on the main screen, maximised on a small screen, the minimum
// frame on a very narrow one. The state is the window's own (never a menu text), so a command
// always goes the right way even after a failure part-way.
#include <QRect>

class form1;

namespace fullscreen {

// What leaving full screen does with the window's frame.
struct LeavingFrame {
    enum class Kind { Stored, Default, Maximize, Minimum };
    Kind kind = Kind::Stored;
    QRect content;  // for Default and Minimum: the content rectangle to give the window
};

// The decision from the stored content frame and the main screen (its full and available
// areas; the space above the available area is the top panel, the menu bar's counterpart).
LeavingFrame leavingFrame(const QRect& stored, const QRect& screen, const QRect& available);
// The top a window's content gets when it came out at or above the top panel's edge.
int saneTop(int top, const QRect& screen, const QRect& available);

// The frame leaving full screen will give a window not yet shown, given before it first shows,
// so that it never shows at another size first (the default frame of a first start, the
// maximised or minimum frame of a small screen). A usable stored frame is the opening's to
// give: its placement step puts the window there before it shows.
void frameBeforeFirstShow(form1& window);
// Enters (true) or leaves (false) full screen.
void FullScreenMode(form1& window, bool enter);
// The menu command: the other state than the window has now.
void toggle(form1& window);

}  // namespace fullscreen
