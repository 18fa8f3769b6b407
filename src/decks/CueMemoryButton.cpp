/*
 * Passes each mode call on to the button and works out the look afresh on every call, keeping no
 * copy that could go stale.
 */
#include "decks/CueMemoryButton.h"

#include "controls/MemButts.h"

namespace decks {

void MemButtsMemory::ModeOn() { button_.ModeOn(); }
void MemButtsMemory::ModeOff() { button_.ModeOff(); }
void MemButtsMemory::ModeSet() { button_.ModeSet(); }
void MemButtsMemory::ModeDel() { button_.ModeDel(); }
void MemButtsMemory::ModeOriginal() { button_.ModeOriginal(); }

CueMemoryButton::Look MemButtsMemory::look() const {
    if (button_.pdf == MemButts::kSet) return Look::SetTarget;
    if (button_.pdf == MemButts::kDelete) return Look::DeleteTarget;
    // The stop icon alone is ambiguous: the enabled state tells stored from empty.
    if (button_.pdf == MemButts::kStop) return button_.isEnabled() ? Look::Stored : Look::Empty;
    return Look::None;
}

}  // namespace decks
