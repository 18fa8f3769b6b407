#pragma once
// A push button that is an on/off switch: every press flips `value` before Action is raised,
// so Action sees the new value. With PushStyle 1 the button shows its state (it stays pressed
// and takes the selection colours while on); with any other style it looks and acts as a plain
// button but still flips `value`. Writing `value` from code shows it at once and raises no Action.
// Main thread only.
#include <QPushButton>

class ZuBevelButton : public QPushButton {
    Q_OBJECT
  public:
    explicit ZuBevelButton(QWidget* parent = nullptr);
    ZuBevelButton(const QString& caption, QWidget* parent = nullptr);

    int PushStyle() const { return pushStyle_; }
    // 1 makes the button a push-on/push-off button; the state shown is then set by writes of
    // `value` only.
    void setPushStyle(int style);

    bool value() const { return mvalue_; }
    void setValue(bool v);

  signals:
    void Action();

  protected:
    // An on switch is drawn in the selection colours: the style's own pressed shade hardly
    // differs from a raised button, least of all in the dark palette.
    void paintEvent(QPaintEvent* event) override;

  private:
    void pressed();

    bool mvalue_ = false;
    int pushStyle_ = 0;
};
