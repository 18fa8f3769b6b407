/*
 * Chooses label text colours and refreshes the themed text field and area whenever the theme
 * notifies them.
 */
#include "controls/SkinColorControls.h"

#include <QApplication>

#include "core/CatchAll.h"

namespace SkinColor {

Color labelSafe(Color colour) {
    // The alpha byte is ignored in the test and kept in the result: 0x80FFFFFF becomes 0x80FFFFFE.
    if ((colour & 0xFFFFFF) == 0x000000) return (colour & 0xFF000000) | 0x000001;
    if ((colour & 0xFFFFFF) == 0xFFFFFF) return (colour & 0xFF000000) | 0xFFFFFE;
    return colour;
}

std::optional<Color> labelTextColor(bool darkMode, bool inLibraryFooter) {
    if (!darkMode) return labelSafe(GlobalForeColor());
    if (inLibraryFooter) return labelSafe(GlobalBarColor());
    return std::nullopt;
}

bool isLibraryFooter(const QWidget* parent) {
    return parent && parent->objectName() == QLatin1String("footer") && parent->parentWidget() &&
           parent->parentWidget()->objectName() == QLatin1String("cLibrary");
}

// The receiver_ member is built after the base widget, so its registration can already run
// PerformAction here; it is destroyed before the base, so no notification reaches a half-destroyed
// field.
ZuEditFieldColor::ZuEditFieldColor(QWidget* parent) : myEditField(parent) {}

void ZuEditFieldColor::PerformAction() {
    catchAll("ZuEditFieldColor.PerformAction", [&] {
        setPalette(QApplication::palette(this));  // the system's text field colours
        update();
    });
}

ZuEditAreaColor::ZuEditAreaColor(QWidget* parent) : myEditArea(parent) {}

void ZuEditAreaColor::PerformAction() {
    catchAll("ZuEditAreaColor.PerformAction", [&] { viewport()->update(); });
}

}  // namespace SkinColor
