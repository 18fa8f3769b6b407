/*
 * Keeps two states side by side: the look on show, and the normal look in originalPDF and
 * originalEnabled, which ModeOn and ModeOff rewrite and the editing looks leave alone.
 */
#include "controls/MemButts.h"

const QString MemButts::kStop = QStringLiteral("iStop");
const QString MemButts::kSet = QStringLiteral("iPitchBump");
const QString MemButts::kDelete = QStringLiteral("iPitchDip");

MemButts::MemButts(int buttonIndex, QWidget* parent)
    : ZuButtonMod::ZuButton(parent), index(buttonIndex) {
    drawCaption = false;
    pdf = kStop;
    originalPDF = kStop;
    originalEnabled = false;
}

void MemButts::setIcon(const QString& icon) {
    pdf = icon;
    update();
}

void MemButts::ModeOn() {
    originalPDF = kStop;
    originalEnabled = true;
    setEnabled(true);
    setIcon(kStop);
}

void MemButts::ModeOff() {
    originalPDF = kStop;
    originalEnabled = false;
    setEnabled(false);
    setIcon(kStop);
}

void MemButts::ModeSet() {
    // Tests the live enabled state, so start from the normal look: a second call finds an empty
    // memory already enabled and shows the stop icon.
    if (originalPDF == kStop && !isEnabled()) {
        setEnabled(true);
        setIcon(kSet);
    } else {
        setIcon(originalPDF);
    }
}

void MemButts::ModeDel() {
    if (originalPDF == kStop && originalEnabled) {
        setEnabled(true);
        setIcon(kDelete);
    } else {
        setEnabled(false);
        setIcon(originalPDF);
    }
}

void MemButts::ModeOriginal() {
    setEnabled(originalEnabled);
    setIcon(originalPDF);
}

void MemButts::releasedInside() {
    // Restored before MouseUp, so an icon set by a handler stays. The enabled state is not
    // restored here.
    pdf = originalPDF;
    if (isEnabled()) emit MouseUp();
    update();
}
