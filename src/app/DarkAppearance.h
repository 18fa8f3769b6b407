#pragma once
// The program's appearance: Qt's Fusion style with a dark palette (dark) or the style's own
// palette (light). The program always runs dark, whatever the desktop uses.
class QPalette;

namespace appearance {

QPalette darkPalette();
void apply(bool dark);

}  // namespace appearance
