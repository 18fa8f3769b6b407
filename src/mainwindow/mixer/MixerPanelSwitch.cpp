/*
 * Works out window, strip, mixer and meter geometry from the arguments alone; no widget is touched
 * and no state kept, so the calls need no order.
 */
#include "mainwindow/mixer/MixerPanelSwitch.h"

#include <algorithm>
#include <cmath>

namespace mixerpanel {

QRect grownWindow(const QRect& window, const QRect& freeArea) {
    if (window.height() >= kShownMinimum.height() && window.width() >= kShownMinimum.width())
        return window;
    // Worked out from the free area's corner, so that a second screen or a panel at the top or
    // left counts as the edge it is.
    const QPoint origin = freeArea.topLeft();
    const QSize screen = freeArea.size();
    const int x = window.left() - origin.x(), y = window.top() - origin.y();
    const int w = window.width(), h = window.height();
    int top = y, left = x, grownH = 0, grownW = 0;
    if (h < kShownMinimum.height()) {
        grownH = kShownMinimum.height() - h;
        // In an area 1000 high, a 600-high window at 400 grows by 120 and moves up to 280.
        if (screen.height() < y + h + grownH && y > 22) top = screen.height() - (h + grownH);
        // An area lower than the grown window gives a negative top; 0 keeps the top edge visible
        // and lets the bottom overhang.
        top = std::max(top, 0);
    }
    if (w < kShownMinimum.width()) {
        grownW = kShownMinimum.width() - w;
        if (screen.width() < x + w + grownW) left = screen.width() - (w + grownW);
        left = std::max(left, 0);
    }
    return {origin.x() + left, origin.y() + top, w + grownW, h + grownH};
}

int stripParkTop(int stripHeight) { return int(std::trunc(-2.666 * stripHeight)); }

int mixerLeft(int windowWidth, int mixerWidth) {
    return int(std::trunc(windowWidth / 2.0 - (mixerWidth - 1) / 2.0));
}

Meter leftMeter(int deckLeft) {
    Meter m;
    m.left = std::max(deckLeft - 40, 14);
    m.width = deckLeft - m.left - 10;
    // A deck at 100 gives 30, made 31; at 28 it gives 4, made 5, then 0.
    if (m.width % 2 == 0) m.width += 1;
    if (m.width < 6) m.width = 0;
    return m;
}

}  // namespace mixerpanel
