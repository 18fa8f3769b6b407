/*
 * Turns the control batches' font requests into interfacefont calls, with the unit fixed to
 * points.
 */
#include "mainwindow/form1_controls.h"

#include "controls/InterfaceFont.h"

namespace form1Controls {

QFont interfaceFont(const QString& name, int points, bool bold) {
    return interfacefont::font(name, points, bold, interfacefont::Unit::Points);
}

}  // namespace form1Controls
