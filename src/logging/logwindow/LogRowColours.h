#pragma once
// The colours of the log list's rows in the theme's list colours: stripes of the bar colours,
// the selection (the list font colour while the list has the focus, a pale tint of the lower
// bar colour otherwise), and event rows with their red raised.
#include "controls/SkinColor.h"

namespace logwindow {

// Row `row` (counted from 0; rows below the last one continue the stripes, and are never
// event rows nor selected).
SkinColor::Color logRowBackground(int row, bool selected, bool listFocused, bool eventRow);

// Event rows: the background's red raised by 30 (up to 255), their text pure red.
SkinColor::Color eventTinted(SkinColor::Color colour);
inline constexpr SkinColor::Color kEventTextColour = 0xFF0000;

}  // namespace logwindow
