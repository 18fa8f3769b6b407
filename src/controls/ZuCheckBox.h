#pragma once
// The themed check box: an icon button showing the check-box icon (ticked or not) with its
// caption to the right, in the theme's colours. A click (press and release inside it)
// toggles `value`; assigning `value` shows the matching icon at once. Main thread only.
#include "controls/ZuButton.h"

class ZuCheckBox : public ZuButtonMod::ZuButton {
    Q_OBJECT
  public:
    explicit ZuCheckBox(QWidget* parent = nullptr);

  protected:
    void releasedInside() override;

  private:
    void showValue();
};
