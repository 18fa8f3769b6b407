#pragma once
// Text added below what the report window holds, in its report form; a window not shown
// fades in (one already shown stays as it is).
#include <QString>

namespace reportwindow {

void appendAndFadeIn(const QString& text);

}  // namespace reportwindow
