#pragma once
// The small pictures the row layouts draw, built at twice the size they are shown and
// cached for all lists: the rule warning (28 x 28, built once: the "iWarning" icon's shape in
// red on white; a plain white square when the icon cannot be drawn), the video symbol
// (26 x 22, rebuilt when its colour changes) and the label of tracks that only another player
// can play (22 high; one entry per kind, rebuilt when its colours change).
#include <QColor>
#include <QImage>

namespace ZuListIcons {

const QImage& warning();
const QImage& video(const QColor& colour);
// Kind 2: a protected file ("drm", 40 wide); 0 and 1: playable by another player only
// (37 wide): a rounded badge in `fill` with its letters in `text`. The row painters give the
// row's text colour as the fill (red or yellow in the warning form) and the row's back colour
// as the letters, so the letters read as cut out of the badge. Another kind has no picture:
// reported, a null picture is returned.
const QImage& drmWarning(const QColor& fill, const QColor& text, int kind);

}  // namespace ZuListIcons
