#include "mainwindow/form1_controls.h"

#include <QApplication>

namespace form1Controls {

QFont interfaceFont(const QString& name, int points, bool bold) {
    QFont font = QApplication::font();
    if (name.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0)
        font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    if (points > 0) font.setPointSize(points);
    font.setBold(bold);
    return font;
}

}  // namespace form1Controls
