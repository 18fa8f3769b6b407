#pragma once
// The fonts the program's controls are given by a name and a size, as their designs give them:
// "System" (or no name) is the desktop's interface font, "SmallSystem" its small one
// (systemfonts::small), any other name that font family. A size of 0 (or below) is the font's
// own size, the system size; a size above 0 is in the design's points, which are logical
// pixels here, or in the toolkit's points for the controls whose look was built on those.
// Every control that takes a design's font name and size takes it here. Main thread.
#include <QFont>
#include <QString>

namespace interfacefont {

enum class Unit { Pixels, Points };

// The font the name stands for, at its own size.
QFont named(const QString& name);
// `font` at the design's `size`: unchanged for a size of 0.
QFont sized(QFont font, double size, Unit unit = Unit::Pixels);
// The named font at `size`, bold or not.
QFont font(const QString& name, double size, bool bold = false, Unit unit = Unit::Pixels);
// The size in pixels a design's size stands for in the named font: the size itself, or for 0
// the font's own (the system size).
int pixelSize(const QString& name, int size);

}  // namespace interfacefont
