#pragma once
// How the deck's stand-in controls paint: the deck text colour B2B7C2 on the dark theme,
// button faces, and simple vector shapes for the transport and pitch icons.
#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace decklook {

inline const QColor kText{0xB2, 0xB7, 0xC2};
inline const QColor kTextDisabled{0x5A, 0x5E, 0x66};
inline const QColor kLit{0x4C, 0xC2, 0x5A};
inline const QColor kFace{0x3A, 0x3D, 0x44};
inline const QColor kFaceLit{0x2E, 0x4A, 0x34};
inline const QColor kBorder{0x24, 0x26, 0x2B};

void paintButtonFace(QPainter& p, const QRect& r, bool lit, bool enabled);
// A button's edge alone, for a button that lies over another control.
void paintOutline(QPainter& p, const QRect& r, bool lit);
// The icon of that name ("iPlay", "iPause", ...) inside r; names without a shape of their
// own are drawn as their first letters.
void paintIcon(QPainter& p, const QRect& r, const QString& icon, bool lit);

}  // namespace decklook
