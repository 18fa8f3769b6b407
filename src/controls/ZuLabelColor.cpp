#include "controls/ZuLabelColor.h"

#include <QPalette>

namespace SkinColor {

ZuLabelColor::ZuLabelColor(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setTextColor(colour_);
}

void ZuLabelColor::setTextColor(const QColor& colour) {
    colour_ = colour;
    QPalette shades = palette();
    shades.setColor(QPalette::WindowText, colour);
    setPalette(shades);
}

void ZuLabelColor::Open() {
    const QWidget* owner = parentWidget();
    setTextColor(owner ? owner->palette().color(QPalette::WindowText) : colour_);
}

}  // namespace SkinColor
