#include "controls/InterfaceFont.h"

#include <QApplication>
#include <QFontInfo>

#include "controls/SmallSystemFont.h"

namespace interfacefont {

QFont named(const QString& name) {
    if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return systemfonts::small();
    QFont font = QApplication::font();
    if (!name.isEmpty() && name.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(name);
    return font;
}

QFont sized(QFont font, double size, Unit unit) {
    if (!(size > 0)) return font;
    if (unit == Unit::Pixels)
        font.setPixelSize(std::max(1, int(size)));
    else
        font.setPointSizeF(size);
    return font;
}

QFont font(const QString& name, double size, bool bold, Unit unit) {
    QFont made = sized(named(name), size, unit);
    made.setBold(bold);
    return made;
}

int pixelSize(const QString& name, int size) {
    return size > 0 ? size : QFontInfo(named(name)).pixelSize();
}

}  // namespace interfacefont
