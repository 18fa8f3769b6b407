#pragma once
// The round progress indicator: an arc in the ring colour that grows clockwise from 12
// o'clock over a light grey track, in the band between 1 % and 13 % of the width in from the
// edge, about 60 % opaque, with the percentage (floored) in the middle when asked. Built at
// twice the size and drawn scaled into the target area. Main thread.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace ZuProgressRing {

// The arc's sweep in degrees: none below 0.1 %, the whole ring above 100 %.
double sweepDegrees(double percent);
// The text shown: the percentage floored, then "%" (the value as given: 150 gives "150%").
QString percentText(double percent);

// Draws the ring over `area` of `g` (the text in g's font) and returns the picture at
// twice the size with its transparency.
QImage Draw(QPainter& g, const QRectF& area, double percent, const QColor& ringColour,
            bool showText);

}  // namespace ZuProgressRing
