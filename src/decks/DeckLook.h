#pragma once
// The deck's readout colours (BPM and pitch labels): the deck text colour B2B7C2 on the dark
// theme.
#include <QColor>

namespace decklook {

inline const QColor kText{0xB2, 0xB7, 0xC2};

}  // namespace decklook
