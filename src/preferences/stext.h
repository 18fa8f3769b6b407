#pragma once
// The preferences window's label array `stext`: plain caption labels told apart by their index
// (0 to 2 on the Advanced page, 4 to 9 and 14 on the Views page, 10 to 13 and 15 to 17 on the
// Playback page; there is no member 3).
#include "controls/LabelArrayMember.h"

namespace prefs {

class stext final : public LabelArrayMember {
  public:
    // A designed member; its maker gives it its text and place.
    using LabelArrayMember::LabelArrayMember;
    // A further member made at run time as a copy of the designed member 10 ("Fade out
    // speed:" at the top of the Playback page) with the index 0, added to `owner` (the page
    // that holds it).
    explicit stext(QWidget* owner);
};

// The member of the label array with that index under `root`; null when there is none.
inline QLabel* findStext(const QWidget* root, int index) {
    return LabelArrayMember::find(root, index);
}

}  // namespace prefs
