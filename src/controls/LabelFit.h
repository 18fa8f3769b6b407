#pragma once
// A label placed at the pixel box of its design shows its whole text in the desktop's font,
// whose letters may be wider than the design's: the box widens to the text, up to the right
// edge it may reach within its window; a text still wider wraps there and the box grows down.
// Main thread only.
class QLabel;

namespace labelfit {

void widenWithin(QLabel& label, int rightEdge);

}  // namespace labelfit
