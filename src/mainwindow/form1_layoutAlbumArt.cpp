// The album-art frame of the two-deck layout: one square side for both views, their top, and
// each view's left edge outside its deck (or its meter), recomputed from the current
// geometry at every read.
#include <algorithm>

#include "controls/Zuvu.h"
#include "core/CatchAll.h"
#include "decks/Controler.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_layoutGeometry.h"
#include "mainwindow/mixer/Mixer.h"

namespace {

constexpr int kLargestArt = 226;

// Half of the free space, kept between 2 and 10 pixels.
int gapOf(double free) { return std::max(std::min(static_cast<int>(free / 2.0), 10), 2); }

}  // namespace

int form1::albumArtSize() const {
    return catchAll("form1.albumArtSize.Get", [this] {
        WindowCoords at(frame_);
        int g = frame_->width() - at.width(static_cast<const QWidget*>(mixerWin)) -
                2 * at.width(ControllerLeft) - 40;
        if (displayVU) g -= 2 * at.width(vuMeter_) + 20;
        int h = static_cast<int>(g / 2.0);
        if (h > kLargestArt) h = kLargestArt;
        // Too narrow for a 50-pixel square: the full size, which the left edges below then
        // move wholly out of the window (each view stays outside its deck or meter anyway).
        if (h < 50) h = kLargestArt;
        return h;
    });
}

int form1::albumArtTop() const {
    return static_cast<int>(6 + 6 * (albumArtSize() / static_cast<double>(kLargestArt)));
}

int form1::albumArtLeft() const {
    return catchAll("form1.albumArtLeft.Get", [this] {
        WindowCoords at(frame_);
        const int size = albumArtSize();
        const int base = displayVU ? WindowCoords::need(vuMeter_)->myLeft : at.left(ControllerLeft);
        int left = base - size;
        // Half of the space left of the view, truncated toward zero.
        const int gap = std::max(std::min(static_cast<int>(left - left / 2.0), 10), 2);
        left -= gap;
        // More than half outside the window: wholly outside instead.
        if (-size / 2.0 > left) left = -size;
        return left;
    });
}

int form1::albumArtNextLeft() const {
    return catchAll("form1.albumArtNextLeft.Get", [this] {
        WindowCoords at(frame_);
        const int size = albumArtSize();
        const int W = frame_->width();
        int right = displayVU ? at.right(vuMeterNext_) : at.right(ControllerRight);
        right += gapOf(W - (size + right));
        if (right + size / 2.0 > W) right = W + size;
        return right;
    });
}
