#pragma once
// What the three batches of the main window's controls share: the lock edges by their
// letters and the two interface fonts.
#include <QFont>
#include <QString>

#include "controls/AnchorLayout.h"

namespace form1Controls {

// Written lock::LT and the like.
namespace lock {
inline const AnchorLayout::Locks L = AnchorLayout::Left;
inline const AnchorLayout::Locks B = AnchorLayout::Bottom;
inline const AnchorLayout::Locks None = AnchorLayout::None;
inline const AnchorLayout::Locks LT = AnchorLayout::Left | AnchorLayout::Top;
inline const AnchorLayout::Locks LB = AnchorLayout::Left | AnchorLayout::Bottom;
inline const AnchorLayout::Locks TR = AnchorLayout::Top | AnchorLayout::Right;
inline const AnchorLayout::Locks RB = AnchorLayout::Right | AnchorLayout::Bottom;
inline const AnchorLayout::Locks LTR = LT | AnchorLayout::Right;
inline const AnchorLayout::Locks LTB = LT | AnchorLayout::Bottom;
inline const AnchorLayout::Locks LTRB = LTR | AnchorLayout::Bottom;
}  // namespace lock

// "System" is the regular interface font, "SmallSystem" the small one; a size of 0 keeps the
// font's own size, others are the toolkit's points (interfacefont).
QFont interfaceFont(const QString& name, int points, bool bold);

}  // namespace form1Controls
