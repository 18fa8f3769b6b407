/*
 * Puts the label's colour into its palette and, between Open() and Close(), receives theme
 * notifications, each of which runs PerformAction to choose the colour afresh.
 */
#include "controls/ZuLabelColor.h"

#include <QApplication>
#include <QPalette>

#include "controls/SkinColorControls.h"
#include "core/CatchAll.h"

namespace SkinColor {

ZuLabelColor::ZuLabelColor(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setTextColor(colour_);
}

// Leaves the receiver list so that no later theme change calls a destroyed label; without an
// Open() it does nothing.
ZuLabelColor::~ZuLabelColor() { Close(); }

void ZuLabelColor::setTextColor(const QColor& colour) {
    colour_ = colour;
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText, colour);
    setPalette(shades);
}

void ZuLabelColor::Open() {
    if (following_) return;
    // Set before registering, because the theme calls PerformAction during that call.
    following_ = true;
    AddColorReceiver(this);
}

void ZuLabelColor::Close() {
    if (!following_) return;
    following_ = false;
    RemoveColorReceiver(this);
}

void ZuLabelColor::PerformAction() {
    catchAll("SkinColor.ZuLabelColor.PerformAction", [&] {
        const std::optional<Color> theme =
            labelTextColor(darkMode, isLibraryFooter(parentWidget()));
        // Without a theme colour the application's palette is asked, as the label's own holds the
        // colour set last.
        setTextColor(theme ? toQColor(*theme)
                           : QApplication::palette(this).color(QPalette::WindowText));
        update();
    });
}

}  // namespace SkinColor
