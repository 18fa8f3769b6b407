/*
 * Builds a list's font from the system font, replacing only the family, so its other attributes
 * stay.
 */
#include "preferences/views/ListsLook.h"

#include <QFontDatabase>

namespace prefs {

QFont listFont(const QString& fontface) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (fontface.compare(QStringLiteral("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(fontface);
    return font;
}

}  // namespace prefs
