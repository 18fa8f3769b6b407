/*
 * Picks a row's background in steps: the selection first, the stripe otherwise, and the event tint
 * last over whichever was chosen.
 */
#include "logging/logwindow/LogRowColours.h"

#include <algorithm>

namespace logwindow {

SkinColor::Color eventTinted(SkinColor::Color colour) {
    // A red of 240 would give 270 and is held at 255; green and blue pass through unchanged.
    const int red = std::min(255, SkinColor::redOf(colour) + 30);
    return SkinColor::rgb(red, SkinColor::greenOf(colour), SkinColor::blueOf(colour));
}

SkinColor::Color logRowBackground(int row, bool selected, bool listFocused, bool eventRow) {
    SkinColor::Color colour = SkinColor::ListBarColor();
    // Selection outranks the stripe; even rows, 0 included, take the lower bar colour.
    if (selected)
        colour = listFocused
                     ? SkinColor::ListFontColor()
                     : SkinColor::hsv(
                           SkinColor::hueOf(SkinColor::ListBarColorLow()), 0.2,
                           std::min(1.0, SkinColor::valueOf(SkinColor::ListBackColor()) + 0.3));
    else if (row % 2 == 0)
        colour = SkinColor::ListBarColorLow();
    return eventRow ? eventTinted(colour) : colour;
}

}  // namespace logwindow
