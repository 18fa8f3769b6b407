#pragma once
// The track editor's label array `stext`: the 30 row labels of its pages (0 "Title" to 29
// "Location"), told apart by the element number. Small, bold, right-aligned, grey.
#include "controls/LabelArrayMember.h"

namespace editor {

class stext final : public LabelArrayMember {
  public:
    // An element of the layout; the layout gives it its text and place.
    using LabelArrayMember::LabelArrayMember;
    // A further element made at run time as a copy of element 29 ("Location" on the File
    // page) with the number 0, added to `owner` (the page that holds it).
    explicit stext(QWidget* owner);

    // The caption style every element shares.
    static void captionStyle(QLabel* label);
};

}  // namespace editor
