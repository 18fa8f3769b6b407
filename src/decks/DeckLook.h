#pragma once
// The colours of the deck's own stand-in controls (clock labels, text lines, waveforms): the
// deck text colour B2B7C2 on the dark theme.
#include <QColor>

namespace decklook {

inline const QColor kText{0xB2, 0xB7, 0xC2};
inline const QColor kLit{0x4C, 0xC2, 0x5A};
inline const QColor kBorder{0x24, 0x26, 0x2B};

}  // namespace decklook
