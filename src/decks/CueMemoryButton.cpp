#include "decks/CueMemoryButton.h"

#include "decks/DeckButtons.h"

namespace decks {

namespace {

const QString kStop = QStringLiteral("iStop");
const QString kSet = QStringLiteral("iPitchBump");
const QString kDelete = QStringLiteral("iPitchDip");

}  // namespace

StandInMemoryButton::StandInMemoryButton(MemButts& button)
    : button_(button), originalPDF_(kStop), originalEnabled_(button.isEnabled()) {
    button_.pdf = kStop;
}

void StandInMemoryButton::show(const QString& icon, bool enabled) {
    button_.pdf = icon;
    button_.setEnabled(enabled);
    button_.forceDraw = true;
    button_.update();
}

void StandInMemoryButton::ModeOn() {
    originalPDF_ = kStop;
    originalEnabled_ = true;
    show(kStop, true);
}

void StandInMemoryButton::ModeOff() {
    originalPDF_ = kStop;
    originalEnabled_ = false;
    show(kStop, false);
}

void StandInMemoryButton::ModeSet() {
    if (originalPDF_ == kStop && !button_.isEnabled())
        show(kSet, true);
    else
        show(originalPDF_, button_.isEnabled());
}

void StandInMemoryButton::ModeDel() {
    if (originalPDF_ == kStop && originalEnabled_)
        show(kDelete, true);
    else
        show(originalPDF_, false);
}

void StandInMemoryButton::ModeOriginal() { show(originalPDF_, originalEnabled_); }

CueMemoryButton::Look StandInMemoryButton::look() const {
    if (button_.pdf == kSet) return Look::SetTarget;
    if (button_.pdf == kDelete) return Look::DeleteTarget;
    if (button_.pdf == kStop) return button_.isEnabled() ? Look::Stored : Look::Empty;
    return Look::None;
}

}  // namespace decks
