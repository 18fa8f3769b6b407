#pragma once
// The small pictures the row layouts draw: the rule warning (28 x 28), the video symbol
// (26 x 22, in the text colour) and the label of tracks that only another player can play
// (22 high, drawn at half size). Drawn by hand and cached.
#include <QColor>
#include <QImage>

namespace ZuListIcons {

const QImage& warning();
QImage video(const QColor& colour);
QImage drmWarning(const QColor& text, const QColor& back, int kind);

}  // namespace ZuListIcons
