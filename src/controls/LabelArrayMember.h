#pragma once
// A member of a window's label array: labels that share one name ("stext") and are told apart
// by their index, which a member takes before anything else is set. Each window's array is a
// subclass that adds the copy of its own template member.
#include <QLabel>

class LabelArrayMember : public QLabel {
  public:
    LabelArrayMember(int index, QWidget* parent);

    int index() const { return indexOf(this); }
    void setIndex(int index);
    // The member's index of any label; -1 for a label that is no member.
    static int indexOf(const QLabel* label);
    // The member with that index under `root`; null when there is none.
    static QLabel* find(const QWidget* root, int index);

  protected:
    // The window (or container) a member made at run time is added to; a member that would
    // belong to none is refused with an exception.
    static QWidget* owningWindow(QWidget* owner);
};
