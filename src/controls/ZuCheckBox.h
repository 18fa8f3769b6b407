#pragma once
// The themed check box: a plain check box with no keyboard focus; `value` is its tick.
#include <QCheckBox>

class ZuCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit ZuCheckBox(QWidget* parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool on) { setChecked(on); }
};
