/*
 * A click only flips the value; the icon follows from ValueChanged, so clicks and assignments
 * share one path.
 */
#include "controls/ZuCheckBox.h"

#include "core/CatchAll.h"

namespace {
const QString kCheckOff = QStringLiteral("iCheckOff");
const QString kCheckOn = QStringLiteral("iCheckOn");
}  // namespace

ZuCheckBox::ZuCheckBox(QWidget* parent) : ZuButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Set by hand, as showValue first runs when the value changes.
    pdf = kCheckOff;
    captionOnLeft = false;
    drawCaption = true;
    connect(this, &ZuButton::ValueChanged, this,
            [this] { catchAll("ZuCheckBox.ValueChanged", [this] { showValue(); }); });
}

void ZuCheckBox::releasedInside() { setValue(!value()); }

void ZuCheckBox::showValue() {
    pdf = value() ? kCheckOn : kCheckOff;
    update();
}
