#pragma once
// One of a deck's five cue-memory buttons: the icon button with a normal look that tells
// whether its memory holds a cue point (enabled, stop icon) or is empty (disabled, the same
// icon), and two editing looks the deck switches on for the whole row: in set mode the empty
// memories become clickable with the pitch-bump icon, in delete mode the used memories show
// the pitch-dip icon and the empty ones stay disabled. The button remembers its normal icon
// and enabled state and returns to them after an editing look or a click. The deck owns the
// memories: it acts on MouseDown and calls the Mode operations.
#include <QString>

#include "controls/ZuButton.h"

class MemButts : public ZuButtonMod::ZuButton {
    Q_OBJECT
  public:
    // The icons of the looks, by name.
    static const QString kStop, kSet, kDelete;

    MemButts(int index, QWidget* parent);

    const int index;  // 0..4 in the deck's row
    QString originalPDF;
    bool originalEnabled = false;

    void ModeOn();        // the memory holds a cue point
    void ModeOff();       // the memory is empty
    void ModeSet();       // set look
    void ModeDel();       // delete look
    void ModeOriginal();  // back to the normal look

  protected:
    // The icon falls back to the normal one at once; MouseUp is raised only while enabled.
    void releasedInside() override;

  private:
    void setIcon(const QString& icon);
};
