#pragma once
// The preferences window's label array `stext`: plain caption labels that share one name and
// are told apart by their index (0 to 2 on the Advanced page, 4 to 9 and 14 on the Views page,
// 10 to 13 and 15 to 17 on the Playback page; there is no member 3).
#include <QLabel>

namespace prefs {

class stext final : public QLabel {
  public:
    // A designed member: its index first, then the label; its maker gives it its text and
    // place.
    stext(int index, QWidget* parent);
    // A further member made at run time as a copy of the designed member 10 ("Fade out
    // speed:" at the top of the Playback page) with the index 0, added to `owner` (the page
    // that holds it). A label that would belong to no window is refused with an exception.
    explicit stext(QWidget* owner);

    int index() const;
    // The member's index of any label; -1 for a label that is no member.
    static int indexOf(const QLabel* label);
};

// The member of the label array with that index under `root`; null when there is none.
QLabel* findStext(const QWidget* root, int index);

}  // namespace prefs
