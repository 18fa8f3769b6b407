#pragma once
// The program's own vector icons by name ("iSearch", "iRowsDisplayed2", ...), as SVG bytes
// from the resources compiled into the controls; empty for a name that has no icon.
#include <QByteArray>
#include <QString>

namespace ZuIcons {

QByteArray iconData(const QString& name);

}  // namespace ZuIcons
