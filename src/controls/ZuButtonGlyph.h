#pragma once
// Simple drawn stand-ins of the transport icons (segue, play, stop, rewind, fast forward,
// play end, the add arrows), by icon name; the other icons draw nothing yet.
#include <QRectF>
#include <QString>

class QPainter;

namespace ZuButtonGlyph {

// Draws the glyph of `icon` into `box`; false when the icon has none.
bool draw(QPainter& painter, const QRectF& box, const QString& icon);

}  // namespace ZuButtonGlyph
