#pragma once
// The track editor's label array `stext`: the 30 row labels of its pages (0 "Title" to 29
// "Location"), one name told apart by the element number. Small, bold, right-aligned, grey.
#include <QLabel>

namespace editor {

class stext final : public QLabel {
  public:
    // An element of the layout: its number first, then the label; the layout gives it its
    // text and place.
    stext(int index, QWidget* parent);
    // A further element made at run time as a copy of element 29 ("Location" on the File
    // page) with the number 0, added to `owner` (the page that holds it). A label that would
    // belong to no window is refused with an exception.
    explicit stext(QWidget* owner);

    int index() const;

    // The caption style every element shares.
    static void captionStyle(QLabel* label);
};

}  // namespace editor
